#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class ListWiring;

// Opening a named file or folder into the track list, as the command line and a drop on the list
// do: the command-line open of the start-up sequence, where the one argument names a play-list,
// an MP3 file, an .m3u list or a folder, fills the (empty) track list and starts play.
namespace commandline {

// What a name puts into the track list, and through which command.
enum class ArgumentKind {
    PlayList, // replaces the list, like Load List
    Track,    // appended with its length, like Add File
    M3uList,  // replaces the list, like the .m3u import
    Folder,   // its files appended with their lengths, like Add Dir
};

// By the argument's last three characters, in any case: "M3L", "MP3", "M3U" or "3U8" (.m3u8);
// anything else is taken as a folder (a quoted name or a .wav file included).
ArgumentKind classify(const QString& argument);

// The command line's text after the program name, as one text: an unquoted path with blanks still arrives
// whole. Each argument's bytes are read as a file name, so a name that is not valid UTF-8 still opens.
QString argumentText(int argc, const char* const* argv);

// The folder argument as the prefix of its files' entries: a "/" is appended except to the root.
QString folderPath(const QString& argument);

// The files of a folder that match the patterns, sorted by name in any case; none when the folder
// cannot be listed.
QStringList folderFiles(const QString& folder, const QStringList& patterns);

// What the open calls on; each takes the name in place of its file dialog.
struct Targets {
    std::function<void(const QString& fileName)> loadList;
    std::function<void(const QString& fileName)> addFile;
    std::function<void(const QString& fileName)> importList;
    // Appends every file of the folder, each with its length.
    std::function<void(const QString& folder, const QStringList& fileNames)> addFolderFiles;
    // Left empty where nothing starts play (a drop).
    std::function<void()> play;
};

// The main window's list commands as targets. They do nothing once `lists` is gone.
Targets listTargets(ListWiring& lists, std::function<void()> play = {});

// Puts what the name stands for into the track list through its command; a folder's files are
// those matching `folderPatterns`. Does not play.
void fillList(ArgumentKind kind, const QString& name, const Targets& targets, const QStringList& folderPatterns);

// Fills the track list from what the argument names (a folder: its MP3 files), then presses Play
// whatever happened.
void open(const QString& argument, const Targets& targets);

} // namespace commandline
