#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Play-list files (.m3l): one track path per line, CR LF after every line, UTF-8.
namespace playlistfile {

// True when the text is a full path: its first character is "/" or its second is ":".
bool isFullPath(const QString& text);

// The path up to and including its last "/", or empty when it holds none.
QString folderPrefix(const QString& path);

// The part of the path after its last "/" (the whole path when it holds none).
QString fileNamePart(const QString& path);

// The entries of a play-list read from `bytes` that was found at `listPath`. A backslash is read
// as "/" (lists made on other systems), and a line that is not a full path gets the list's own
// folder in front of it, an empty line included.
QStringList readEntries(const QByteArray& bytes, const QString& listPath);

// The bytes of a play-list holding these entries unchanged; 0 bytes for none.
QByteArray write(const QStringList& entries);

} // namespace playlistfile
