#pragma once

#include "tracklist/TrackLoading.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class TrackListModel;

// The last-list file "lastm3l.dat": the main window's caption on line 1, then the text of every
// track entry, one per line, CR LF after each, UTF-8. Lines are kept exactly as they stand: no
// folder is put in front and no backslash is turned round.
namespace lastlist {

QByteArray write(const QString& caption, const QStringList& entries);

struct Contents {
    QString caption;
    QStringList entries;
};

// Empty when the bytes hold no line at all.
std::optional<Contents> read(QByteArrayView bytes);

// Appends the entries of the last-list file at `path` to `model` in one model insertion and
// returns the caption it names; empty when the file cannot be read or holds no line. Lengths are
// read through `readLength` only when `allowTrackTimeReads` is set and the file holds fewer than
// 60 track lines. UI thread; synchronous. (Also the entry point of the restore benchmark.)
std::optional<QString> restoreFromFile(const QString& path, TrackListModel& model, bool allowTrackTimeReads,
                                       const LengthReader& readLength);

} // namespace lastlist
