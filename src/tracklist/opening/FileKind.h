#pragma once

#include <QString>

// What a name from outside (the command line, a later start, the session bus, a drop) stands for.
namespace opening {

enum class FileKind {
    PlayList, // .m3l: replaces the list, like Load List
    OtherPlayerList, // .m3u, .m3u8, .pls or .xspf: replaces the list, like the .m3u import
    Track,    // .mp3 or .wav: appended with its length, like Add File
    Folder,   // its music appended with its lengths, like Add Dir
    Other,    // none of these: a file of another type, or no file at all
};

// By the name's ending in any letter case ("M3L", "M3U", "3U8", "PLS", "XSPF", "MP3", "WAV"), without a
// look at the disk; Other for any other name.
FileKind kindByEnding(const QString& name);

// A folder on disk is a folder whatever its name ends in; any other name is what its ending says. Any
// thread; blocks for one stat().
FileKind fileKind(const QString& path);

} // namespace opening
