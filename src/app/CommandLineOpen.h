#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The command-line open of the start-up sequence: the one argument names a play-list, an MP3
// file, an .m3u list or a folder; its content goes into the (empty) track list and play starts.
namespace commandline {

enum class ArgumentKind { PlayList, Mp3File, M3uList, Folder };

// By the argument's last three characters, in any case; anything else is taken as a folder
// (a quoted name or a .wav file included).
ArgumentKind classify(const QString& argument);

// The folder argument as the prefix of its files' entries: a "/" is appended except to the root.
QString folderPath(const QString& argument);

// The MP3 files of a folder, sorted by name; none when the folder cannot be listed.
QStringList mp3Files(const QString& folder);

// What the open calls on; each takes the argument in place of its file dialog.
struct Targets {
    std::function<void(const QString& fileName)> loadList;
    std::function<void(const QString& fileName)> addFile;
    std::function<void(const QString& fileName)> importList;
    // Appends every file of the folder, each with its length.
    std::function<void(const QString& folder, const QStringList& fileNames)> addFolderFiles;
    std::function<void()> play;
};

// Fills the track list from what the argument names, then presses Play whatever happened.
void open(const QString& argument, const Targets& targets);

} // namespace commandline
