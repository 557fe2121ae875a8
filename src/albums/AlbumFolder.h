#pragma once

#include "platform/FolderListing.h"

#include <QString>
#include <QStringList>

// The album folder and the names of the albums (play-list files) kept in it.
namespace albumfolder {

// The folder chosen in the album folder dialog, stored with one "/" at its end ("/" stays "/").
QString fromChosenFolder(const QString& folder);

// The path of a file in the album folder. A stored folder without its closing "/" (a settings
// file edited by hand) still names that folder rather than a sibling file; an empty folder
// leaves the name relative to the current directory.
QString filePath(const QString& albumFolder, const QString& name);

// The album list: names of the regular files matching "*.m3l" in any mix of capitals, without
// folder, sorted by name ignoring case. An empty folder lists the current directory; a folder
// that cannot be listed gives no names. `progress` is told each album found and may stop the listing.
QStringList listAlbums(const QString& albumFolder, const folderlisting::ListingProgress& progress = {});

// "My Album" for "My Album.m3l": the name less its last four characters.
QString displayName(const QString& albumName);

} // namespace albumfolder
