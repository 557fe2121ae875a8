[Playlist]
file10 = /m/ten.mp3
FILE2=..\\two.mp3
[other]
File3=x
