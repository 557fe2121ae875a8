#include "app/wiring/TrackArt.h"

#include "albums/CoverDiscovery.h"
#include "files/FileNames.h"
#include "files/RegularFile.h"
#include "files/TextLines.h"
#include "tags/Id3Picture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The picture's own kind, so that the reader of the URL need not guess.
QString extensionOf(const QByteArray& picture)
{
    if (picture.startsWith("\x89PNG"))
        return QStringLiteral(".png");
    if (picture.startsWith("GIF8"))
        return QStringLiteral(".gif");
    if (picture.startsWith("BM"))
        return QStringLiteral(".bmp");
    return QStringLiteral(".jpg");
}

QString fileUrl(const QString& path)
{
    return QString::fromLatin1(filenames::fileUri(path));
}

} // namespace

TrackArt::TrackArt(QString cacheFolder) : m_cacheFolder(std::move(cacheFolder)) {}

QString TrackArt::defaultCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/quorvane/art");
}

QString TrackArt::urlFor(const QString& trackPath) const
{
    if (trackPath.isEmpty())
        return {};
    // The track stands in for an album whose first line names it: the album rules then look in its folder.
    const CoverDiscovery discovery([trackPath](const QString&) { return trackPath; });
    const QFileInfo track(trackPath);
    const std::optional<CoverDiscovery::Source> source = discovery.findCover(track.path() + '/', track.fileName());
    if (!source)
        return {};
    if (!source->embedded)
        return fileUrl(source->path);

    const std::optional<QByteArray> picture = id3picture::readFirstPicture(source->path);
    if (!picture || picture->isEmpty())
        return {};
    const QByteArray key = QCryptographicHash::hash(filenames::diskPath(source->path), QCryptographicHash::Md5).toHex();
    const QString file = QDir(m_cacheFolder).filePath(QString::fromLatin1(key) + extensionOf(*picture));
    // Written again only when the track's picture has changed since.
    if (!isRegularFile(file) || textlines::readFile(file) != *picture) {
        if (!QDir().mkpath(m_cacheFolder) || !textlines::writeFileWhole(file, *picture))
            return {};
    }
    return fileUrl(file);
}
