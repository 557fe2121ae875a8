#pragma once

#include "tracklist/opening/Probe.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Opening a name from outside the window into the track list once probe() has looked at it: the
// command-line open of the start-up sequence and a name a later start or the session bus hands to the
// running player (drops: DropPlan). UI thread.
namespace opening {

// What an open calls on; each takes the name in place of its file dialog, and a list as the probe read it.
struct Targets {
    std::function<void(const QString& fileName, const ListFileContents& contents)> loadList;
    std::function<void(const QString& fileName)> addFile;
    std::function<void(const QString& fileName, const ListFileContents& contents)> importList;
    // Appends every file of the folder, each with its length.
    std::function<void(const QString& folder, const QStringList& fileNames)> addFolderFiles;
    // Left empty where nothing starts play (a drop).
    std::function<void()> play;
    // Appends a list's entries to the list as it is (a list dropped together with other names), their
    // lengths read by the rule of its loader.
    std::function<void(const ListFileContents& contents)> appendList = {};
    // Appends tracks as addFile does each, in one run (many dropped at once). Unset: addFile each.
    std::function<void(const QStringList& paths)> addFiles = {};
    // Shows a line in the status bar.
    std::function<void(const QString& line)> report = {};
    // Reads a track's length; an empty text means it cannot be played. Unset: tracks are not checked.
    LengthReader readLength = {};
};

// Puts what was found into the track list through its command. Does not play.
void fill(const Opening& opening, const Targets& targets);

// A name from outside and what probe() found it to hold.
struct Looked {
    QString argument;
    Probe found;
};

// Appends what was found to the list as it is: a list's entries, a track, a folder's files. Does not play.
void append(const Opening& opening, const Targets& targets);

// The start-up open of the names given, in order: the first with something to play fills the (empty) track list
// as it alone would (a folder: its MP3 files) and Play is pressed; each later one is then appended. When none
// holds anything to play, `restoreLastList` runs instead, as at a start without an argument, and play does not
// start. The status bar names each name that was not opened.
void openAtStart(const QList<Looked>& names, const Targets& targets, const std::function<void()>& restoreLastList);

// What a running player does with a name handed to it.
struct RunningPlayer {
    // Stops play, forgets the playback state and empties the list under the plain title: a list or a
    // folder then fills it as at a fresh start.
    std::function<void()> startAfresh;
    // Starts the entry just appended at the end of the list.
    std::function<void()> playLastEntry;
};

// Names handed to the running player, in order. The first with something to play decides: a track is appended
// and played, the list kept; a list or a folder replaces the list and plays from its start. Each later one is
// then appended, unplayed and unmarked. With nothing to play nothing changes; the status bar names each name
// that was not opened.
void openInRunningPlayer(const QList<Looked>& names, const Targets& targets, const RunningPlayer& player);

} // namespace opening
