#pragma once

#include "tracklist/listfiles/ListFileContents.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Lists written by other players (.m3u, and .m3u8 which is UTF-8): one track per line, with
// "#EXT" directive lines.
namespace m3ufile {

// True for a directive line: its first four characters are exactly "#EXT" (case matters).
bool isDirective(const QString& line);

// True for a list whose text is UTF-8 whatever its bytes: the .m3u8 extension, in any case.
bool isUtf8List(const QString& listPath);

// The track path an entry line names, for a list at `listPath`. A line that names a file as written is
// that file; otherwise a backslash is read as "/"; a
// file:// URI becomes its path (percent-decoded; a host other than "localhost" is kept as in
// "//host/path", like a network path written with backslashes); a full path, a
// drive-letter path and a URI of any other scheme stay as they are; any other line is relative
// to the list's own folder, so a list plays wherever it was opened from.
QString entryPath(const QString& line, const QString& listPath);

// The lines of a list's bytes, as entryPath takes them: without a UTF-8 byte-order mark, each line's bytes kept
// where they are not UTF-8 (but for an .m3u8 list, which is UTF-8 only).
QStringList textLines(const QByteArray& bytes, const QString& listPath);

// The entryPath of every line of a list's bytes found at `listPath` that is not a directive, skipping a UTF-8
// byte-order mark. An .m3u list's line keeps its bytes where they are not UTF-8, as an .m3l line does. Every line counts against the
// length-read limit, directives and empty lines included, so a list with an information line per track
// reaches it at half the tracks.
std::optional<ListFileContents> read(const QByteArray& bytes, const QString& listPath);

// The main window's title for an imported list: a full list path shows whole, any other by its file name.
QString windowTitle(const QString& listPath);

} // namespace m3ufile
