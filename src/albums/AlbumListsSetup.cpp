/*
 * Keeps the two folders of a run as full, cleaned paths, whichever way they were given.
 */
#include "albums/AlbumListsSetup.h"

#include "albums/AlbumFolder.h"

#include <QDir>

AlbumListsSetup::AlbumListsSetup(const QString& musicFolder, const QString& albumFolder)
{
    setMusicFolder(musicFolder);
    if (!albumFolder.isEmpty())
        setAlbumFolder(albumFolder);
}

QString AlbumListsSetup::fullPath(const QString& folder)
{
    // An empty name must stay empty, since canMake relies on it; made absolute, it would turn into
    // the current folder.
    return folder.isEmpty() ? QString() : QDir::cleanPath(QDir::current().absoluteFilePath(folder));
}

void AlbumListsSetup::setMusicFolder(const QString& folder)
{
    m_musicFolder = fullPath(folder);
}

QString AlbumListsSetup::setAlbumFolder(const QString& folder)
{
    m_albumFolder = folder.isEmpty() ? QString() : albumfolder::fromChosenFolder(fullPath(folder));
    return m_albumFolder;
}
