/*
 * Opens an album by its list name: builds the file's path and hands the loader the reader and the
 * title to use.
 */
#include "albums/AlbumOpener.h"

#include "albums/AlbumFolder.h"
#include "tracklist/listfiles/M3lFile.h"

AlbumOpener::AlbumOpener(EntryAppender& entries, LengthReader readLength, LengthReadsAllowed lengthReadsAllowed,
                         TitleSink setTitle)
    : m_loader(entries, std::move(readLength), std::move(setTitle)), m_lengthReadsAllowed(std::move(lengthReadsAllowed))
{
}

void AlbumOpener::openAlbum(const QString& albumFolder, const QString& name)
{
    // The permission is asked for anew at each opening, so a change applies from the next album
    // on. Without a callback, length reads are not allowed.
    m_loader.load({.path = albumfolder::filePath(albumFolder, name),
                   .read = &m3lfile::read,
                   .title = m3lfile::windowTitle(name),
                   .lengthReadsAllowed = m_lengthReadsAllowed && m_lengthReadsAllowed()});
}
