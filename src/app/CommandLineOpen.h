#pragma once

#include "tracklist/TrackLoading.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class ListWiring;

// Opening a named file or folder into the track list from outside the window: the command-line open of the
// start-up sequence, a name a later start or the session bus hands to the running player, and a drop on the
// list. Every such open first finds out what the name holds; one that finds nothing to play changes nothing
// and says why in the status bar.
namespace commandline {

// What a name puts into the track list, and through which command.
enum class ArgumentKind {
    PlayList, // replaces the list, like Load List
    Track,    // appended with its length, like Add File
    M3uList,  // replaces the list, like the .m3u import
    Folder,   // its files appended with their lengths, like Add Dir
};

// By the argument's last three characters, in any case: "M3L", "MP3", "WAV", "M3U" or "3U8" (.m3u8);
// anything else is taken as a folder (a quoted name included).
ArgumentKind classify(const QString& argument);

// The command line's text after the program name, as one text: an unquoted path with blanks still arrives
// whole. Each argument's bytes are read as a file name, so a name that is not valid UTF-8 still opens.
QString argumentText(int argc, const char* const* argv);

// The folder argument as the prefix of its files' entries: a "/" is appended except to the root.
QString folderPath(const QString& argument);

// The files of a folder that match the patterns, sorted by name in any case; none when the folder
// cannot be listed.
QStringList folderFiles(const QString& folder, const QStringList& patterns);

// The files a folder opened from outside contributes: its MP3 and WAV files.
const QStringList& folderPatterns();

// What a name was found to hold, before anything was changed.
struct Opening {
    ArgumentKind kind = ArgumentKind::Track;
    QString name;        // as its command takes it (a folder: the prefix of its files' entries)
    QStringList files;   // a folder's files
    QStringList entries; // a list's track paths
};

// An Opening, or why there is nothing to open ("not found", "cannot be read", ...).
struct Probe {
    std::optional<Opening> opening;
    QString refusal;
};

// Looks at what `name` holds as a `kind`, without touching the track list: a track must be a regular file
// whose length `readLength` reads (not checked without one); a list must be a readable regular file (a pipe
// would block) naming at least one track; a folder must hold at least one file matching `patterns`. Blocks
// while the file or folder is read.
Probe probe(ArgumentKind kind, const QString& name, const QStringList& patterns, const LengthReader& readLength);

// What an argument (a name from outside) holds, classified by its ending as classify() does; a folder's
// opening takes the folder with a "/" appended as its name. Any thread (`readLength` must be safe to call
// there); blocks while the name is looked at.
Probe probeArgument(const QString& argument, const LengthReader& readLength);

// The status bar's line for a name that was not opened: "NOT OPENED: /m/x.wav (not found)".
QString refusalMessage(const QString& name, const QString& refusal);

// What the open calls on; each takes the name in place of its file dialog.
struct Targets {
    std::function<void(const QString& fileName)> loadList;
    std::function<void(const QString& fileName)> addFile;
    std::function<void(const QString& fileName)> importList;
    // Appends every file of the folder, each with its length.
    std::function<void(const QString& folder, const QStringList& fileNames)> addFolderFiles;
    // Left empty where nothing starts play (a drop).
    std::function<void()> play;
    // Appends a list's entries to the list as it is (a list dropped together with other names).
    std::function<void(const QStringList& entries)> appendEntries = {};
    // Appends tracks as addFile does each, in one insertion (many dropped at once). Unset: addFile each.
    std::function<void(const QStringList& paths)> addFiles = {};
    // Shows a line in the status bar.
    std::function<void(const QString& line)> report = {};
    // Reads a track's length; an empty text means it cannot be played. Unset: tracks are not checked.
    LengthReader readLength = {};
};

// The main window's list commands as targets. They do nothing once `lists` is gone.
Targets listTargets(ListWiring& lists, std::function<void()> play = {});

// Puts what was found into the track list through its command. Does not play.
void fill(const Opening& opening, const Targets& targets);

// The start-up open: fills the (empty) track list from what the argument names (a folder: its MP3 and WAV
// files) and presses Play. When it finds nothing to play, `restoreLastList` runs instead, as at a start
// without an argument, play does not start, and the status bar says what was not opened.
void open(const QString& argument, const Targets& targets, const std::function<void()>& restoreLastList);
// The start-up open once probeArgument() has looked at the argument (off the UI thread).
void openProbed(const QString& argument, const Probe& found, const Targets& targets,
                const std::function<void()>& restoreLastList);

// What a running player does with a name handed to it.
struct RunningPlayer {
    // Stops play, forgets the playback state and empties the list under the plain title: a list or a
    // folder then fills it as at a fresh start.
    std::function<void()> startAfresh;
    // Starts the entry just appended at the end of the list.
    std::function<void()> playLastEntry;
};

// A name handed to the running player: a track is appended and played, the list kept; a list or a folder
// replaces the list and plays from its start; a name with nothing to play changes nothing and the status
// bar says so.
void openInRunningPlayer(const QString& argument, const Targets& targets, const RunningPlayer& player);
// The same once probeArgument() has looked at the argument (off the UI thread).
void openProbedInRunningPlayer(const QString& argument, const Probe& found, const Targets& targets,
                               const RunningPlayer& player);

} // namespace commandline
