#pragma once

#include "tracklist/TrackLoading.h"

#include <QString>
#include <QStringList>

class EntryFeeder;
class TrackLengthReader;
class TrackListModel;

// How every command that adds entries (Add File, Add Dir, the list loaders, albums, drops, opens from
// outside) puts them into the track list. The composition root gives it the background parts: a feeder
// that takes long runs in a chunk per turn of the event loop, and a reader that reads lengths off the UI
// thread. Without them (tests, tools) every entry is in the list on return and its length is read there,
// under the busy pointer. Holds the parts, which must outlive it; the feeder is built with the same
// reader. UI thread only.
class EntryAppender {
public:
    explicit EntryAppender(TrackListModel& model, TrackLengthReader* lengths = nullptr, EntryFeeder* feeder = nullptr);

    // The list the entries go into, for commands that also empty or read it.
    TrackListModel& model() const { return m_model; }

    // Appends the texts, after whatever is still waiting to go in, and has each one's Length read with
    // `readLength` (unset: none is read). With a feeder, only the first EntryFeeder::kChunk entries of a run
    // given while nothing waits are in the list on return; the rest arrive on later turns.
    void append(const QStringList& texts, const LengthReader& readLength) const;
    // The same for a folder's files: each entry is the folder joined with a name.
    void appendInFolder(const QString& folder, const QStringList& names, const LengthReader& readLength) const;
    // Puts everything still waiting into the list now (before reading the whole list, or playing its last entry).
    void finishNow() const;

private:
    TrackListModel& m_model;
    TrackLengthReader* m_lengths;
    EntryFeeder* m_feeder;
};
