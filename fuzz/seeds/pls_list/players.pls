[playlist]
File1=/music/a.mp3
Title1=A
Length1=215
File2=b.mp3
File3=file:///music/My%20Album/c.mp3
NumberOfEntries=3
Version=2
