#pragma once

#include <QString>
#include <QStringList>

#include <functional>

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

// Told each name found, with the count so far; returning false stops the listing, which then gives
// the names found until then, sorted.
using ListingProgress = std::function<bool(int found)>;

// files(), telling `progress` as it goes, so a caller on another thread can show the count and stop early.
QStringList files(const QString& folder, const QStringList& patterns, Hidden hidden, const ListingProgress& progress);

} // namespace folderlisting
