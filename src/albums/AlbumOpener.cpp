#include "albums/AlbumOpener.h"

#include "albums/AlbumFolder.h"
#include "platform/TextLines.h"
#include "tracklist/ListCommands.h"
#include "tracklist/PlaylistFile.h"
#include "tracklist/TrackListModel.h"

#include <QFileInfo>

AlbumOpener::AlbumOpener(TrackListModel& model, LengthReader readLength, LengthReadsAllowed lengthReadsAllowed,
                         TitleSink setTitle)
    : m_model(model), m_readLength(std::move(readLength)), m_lengthReadsAllowed(std::move(lengthReadsAllowed)),
      m_setTitle(std::move(setTitle))
{
}

void AlbumOpener::openAlbum(const QString& albumFolder, const QString& name)
{
    const QString path = albumfolder::filePath(albumFolder, name);
    m_setTitle(ListCommands::windowTitle(name));
    m_model.clear();
    // Regular files only: a pipe named like an album would block the window on open.
    if (!QFileInfo(path).isFile())
        return;
    const std::optional<QByteArray> bytes = textlines::readFile(path);
    if (!bytes)
        return;
    const QStringList entries = playlistfile::readEntries(*bytes, path);
    // The whole file is counted first: every entry gets a length or none does.
    const bool readLengths =
        m_lengthReadsAllowed && m_lengthReadsAllowed() && trackloading::shortEnoughForLengths(entries.size());
    trackloading::appendTracks(m_model, entries, readLengths ? m_readLength : LengthReader{});
}
