#pragma once

#include "tracklist/listfiles/ListFileContents.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Play-list files (.m3l): one track path per line, CR LF after every line, UTF-8.
namespace m3lfile {

// The entries of a play-list read from `bytes` that was found at `listPath`, every one counted
// against the length-read limit. A line that is not a full path gets the list's own folder in front of
// it, an empty line included. A backslash is read as "/" (lists made on other systems) unless the line
// as written names a file.
std::optional<ListFileContents> read(const QByteArray& bytes, const QString& listPath);

// The bytes of a play-list holding these entries unchanged; 0 bytes for none.
QByteArray write(const QStringList& entries);

// The main window's title for a loaded or saved play-list: "Quorvane - [Rock.m3l]" for /lists/Rock.m3l.
QString windowTitle(const QString& listPath);

} // namespace m3lfile
