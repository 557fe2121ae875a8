#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The program's text files: lines of bytes with CR LF after every line. Their lines are mostly file names, so a
// line is read and written back byte for byte (see filenames): UTF-8 text, or the bytes of a name that is not.
namespace textlines {

// Splits bytes into lines. A line ends at a CR (an LF right after it is skipped) or at a lone LF,
// so lists made with LF line ends load too; a last line without an ending is still a line.
// Nothing is trimmed and an empty line is a line; 0 bytes give no lines.
// The views point into `bytes`, which must outlive them.
std::vector<QByteArrayView> splitLines(QByteArrayView bytes);

// One line's text: UTF-8 where it is valid, each other byte kept as an escaped byte (filenames::decode). A list
// written on Windows holds such bytes in Windows-1252; opening its names tries that reading (filenames::diskPath).
QString decodeLine(QByteArrayView line);

// Text in no declared encoding, taken as people wrote it (an ID3v1 field): UTF-8 when the bytes are valid
// UTF-8, else Windows-1252.
QString decodeText(QByteArrayView bytes);

// The bytes after a UTF-8 byte-order mark, or all of them when they start with none. Editors on
// other systems put one in front of the first line, where it is no part of the text.
QByteArrayView withoutByteOrderMark(QByteArrayView bytes);

// withoutByteOrderMark, splitLines and decodeLine together.
QStringList decodeLines(QByteArrayView bytes);

// Every line as UTF-8, escaped bytes as the bytes they stand for, followed by CR LF; no lines give 0 bytes.
// Lines read by decodeLines are written back as the very bytes they were read from.
QByteArray encodeLines(const QStringList& lines);

// Reads a whole regular file; empty optional when it is none or cannot be opened or read.
std::optional<QByteArray> readFile(const QString& path);

// Writes a whole file through a temporary file beside it ("NAME.quorvane-" and 6 letters or digits) renamed
// over the target, so a failed write (a full disk, a folder that cannot be written) leaves any previous file
// as it was. A link is followed: its target is written. A file that may not be written is left alone. First
// removes what earlier writes of this file left (removeLeftovers). Returns false on failure; nothing is reported.
bool writeFileWhole(const QString& path, const QByteArray& bytes);

// Removes the temporary files of writeFileWhole for `path` that a write ended before its rename left
// beside it (the program killed): only regular files of this user named exactly as that write names them.
void removeLeftovers(const QString& path);

} // namespace textlines
