#pragma once

#include "tracklist/listfiles/ListFileContents.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The last-list file "lastm3l.dat": the main window's caption on line 1, then the text of every
// track entry, one per line, CR LF after each, UTF-8. Lines are kept exactly as they stand: no
// folder is put in front and no backslash is turned round.
namespace lastlist {

QByteArray write(const QString& caption, const QStringList& entries);

// The caption is the title and only the track lines count against the length-read limit. Empty when the
// bytes hold no line at all.
std::optional<ListFileContents> read(const QByteArray& bytes, const QString& path);

} // namespace lastlist
