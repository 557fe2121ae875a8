#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The program's text files: lines of bytes, written as UTF-8 with CR LF after every line.
namespace textlines {

// Splits bytes into lines. A line ends at a CR (an LF right after it is skipped) or at a lone LF,
// so lists made with LF line ends load too; a last line without an ending is still a line.
// Nothing is trimmed and an empty line is a line; 0 bytes give no lines.
// The views point into `bytes`, which must outlive them.
std::vector<QByteArrayView> splitLines(QByteArrayView bytes);

// One line's text: UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString decodeLine(QByteArrayView line);

// The bytes after a UTF-8 byte-order mark, or all of them when they start with none. Editors on
// other systems put one in front of the first line, where it is no part of the text.
QByteArrayView withoutByteOrderMark(QByteArrayView bytes);

// withoutByteOrderMark, splitLines and decodeLine together.
QStringList decodeLines(QByteArrayView bytes);

// Every line as UTF-8 followed by CR LF; no lines give 0 bytes.
QByteArray encodeLines(const QStringList& lines);

// Reads a whole file; empty optional when it cannot be opened or read.
std::optional<QByteArray> readFile(const QString& path);

// Writes a whole file through a temporary file renamed over the target, so a failed write
// (a full disk, a folder that cannot be written) leaves any previous file as it was.
// Returns false on failure; nothing is reported.
bool writeFileWhole(const QString& path, const QByteArray& bytes);

} // namespace textlines
