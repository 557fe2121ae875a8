#pragma once

#include <QString>
#include <optional>

// Paths as the list files write them, shared by every list format.
namespace listpaths {

// True when the text is a full path: its first character is "/" or its second is ":".
bool isFullPath(const QString& text);

// The path up to and including its last "/", or empty when it holds none.
QString folderPrefix(const QString& path);

// The part of the path after its last "/" (the whole path when it holds none).
QString fileNamePart(const QString& path);

// The path a line of the list at `listPath` names: a full path as it stands, any other line with the
// list's folder in front.
QString resolved(const QString& line, const QString& listPath);

// Lists made on other systems write "\" between folders, but a name here may hold a backslash: a line
// holding one that names a file as written is that file (resolved), any other line is not looked up
// and gives nothing.
std::optional<QString> existingAsWritten(const QString& line, const QString& listPath);

} // namespace listpaths
