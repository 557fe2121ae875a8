#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TrackListModel;

// A file's length text for the Length column ("3:05"), empty when it cannot be read.
// Opens the file synchronously on the thread that calls it.
using LengthReader = std::function<QString(const QString& path)>;

namespace trackloading {

// Appends the texts through the model's EntryFeeder when it has one (a long run goes in a chunk per
// turn of the event loop, after any run still waiting), otherwise as appendNow does.
void appendTracks(TrackListModel& model, const QStringList& texts, const LengthReader& readLength);

// appendTracks for a folder's files: each entry is the folder joined with a name. Through a feeder the
// names are joined a chunk at a time, so that 50 000 new strings are never made in one turn.
void appendFolderTracks(TrackListModel& model, const QString& folder, const QStringList& names,
                        const LengthReader& readLength);

// Appends the texts in one model insertion, then, when `readLength` is set, has each new entry's
// Length read: off the UI thread by the model's TrackLengthReader when it has one (the cells fill
// as results arrive), otherwise at once under the busy pointer.
void appendNow(TrackListModel& model, const QStringList& texts, const LengthReader& readLength);

} // namespace trackloading
