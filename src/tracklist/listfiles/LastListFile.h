#pragma once

#include "tracklist/listfiles/ListFileContents.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class ListLoader;

// The last-list file "lastm3l.dat": the main window's caption on line 1, then the text of every
// track entry, one per line, CR LF after each, UTF-8. Lines are kept exactly as they stand: no
// folder is put in front and no backslash is turned round.
namespace lastlist {

QByteArray write(const QString& caption, const QStringList& entries);

// The caption is the title and only the track lines count against the length-read limit. Empty when the
// bytes hold no line at all.
std::optional<ListFileContents> read(const QByteArray& bytes, const QString& path);

// Adds the entries of the last-list file at `path` to the loader's list in one model insertion
// and shows the caption it holds as the title. Nothing changes, and false is returned, when the
// file cannot be read or holds no line. Lengths are read only when `allowTrackTimeReads` is set
// and the file holds fewer than 60 track lines. UI thread; synchronous. (Also the entry point of
// the restore benchmark.)
bool restoreFromFile(ListLoader& loader, const QString& path, bool allowTrackTimeReads);

} // namespace lastlist
