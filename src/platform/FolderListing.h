#pragma once

#include <QString>
#include <QStringList>

// The files of a folder, listed from the bytes of their names (see filenames), so that a name that is not
// valid UTF-8 is listed as a name that opens. UI thread or any other; blocks while the folder is read.
namespace folderlisting {

// True for a folder or a link to one.
bool isFolder(const QString& path);

enum class Hidden { LeftOut, Listed };

// The names of the regular files (and links to them) in a folder that match one of the wildcard patterns
// ("*.mp3"), in any letter case; every name when no pattern is given. Names starting with "." only when
// `hidden` lists them. Sorted by name in any letter case. None when the folder cannot be listed.
QStringList files(const QString& folder, const QStringList& patterns, Hidden hidden = Hidden::LeftOut);

} // namespace folderlisting
