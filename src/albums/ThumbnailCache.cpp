#include "albums/ThumbnailCache.h"

#include "files/FileNames.h"
#include "files/RegularFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace {

constexpr char kUriKey[] = "Thumb::URI";
constexpr char kMtimeKey[] = "Thumb::MTime";

// Makes the missing folders of `path`, each readable by its owner only: the cache tells what the
// user looked at. Folders that already exist (or a link standing for one) are left as they are,
// since they may be shared with other programs or set up that way on purpose.
bool makeOwnerOnlyFolders(const QString& path)
{
    const QByteArray bytes = filenames::encode(QDir::cleanPath(path));
    struct stat info {};
    if (::stat(bytes.constData(), &info) == 0)
        return S_ISDIR(info.st_mode);
    const qsizetype slash = bytes.lastIndexOf('/');
    if (slash > 0 && !makeOwnerOnlyFolders(filenames::decode(bytes.left(slash))))
        return false;
    // Another process making it at the same moment is as good as making it here.
    return ::mkdir(bytes.constData(), 0700) == 0 ||
           (errno == EEXIST && ::stat(bytes.constData(), &info) == 0 && S_ISDIR(info.st_mode));
}

} // namespace

ThumbnailCache::ThumbnailCache(QString cacheHome) : m_cacheHome(std::move(cacheHome)) {}

QString ThumbnailCache::defaultCacheHome()
{
    const QString configured = qEnvironmentVariable("XDG_CACHE_HOME");
    if (QDir::isAbsolutePath(configured))
        return configured;
    return QDir::homePath() + QStringLiteral("/.cache");
}

ThumbnailCache::Flavour ThumbnailCache::flavourFor(const QSize& cell)
{
    const int normal = edge(Flavour::Normal);
    return cell.width() <= normal && cell.height() <= normal ? Flavour::Normal : Flavour::Large;
}

QSize ThumbnailCache::thumbnailSize(const QSize& original, Flavour flavour)
{
    if (original.isEmpty())
        return {};
    const int limit = edge(flavour);
    if (original.width() <= limit && original.height() <= limit)
        return original;
    QSize size = original.scaled(limit, limit, Qt::KeepAspectRatio);
    return size.expandedTo({1, 1}); // a 4000 x 10 strip keeps a row of pixels
}

QByteArray ThumbnailCache::fileUri(const QString& path)
{
    // Escaped as GLib escapes a file name's bytes: the MD5 must match the one the file manager computes.
    return filenames::fileUri(QDir::cleanPath(path));
}

QString ThumbnailCache::folder(Flavour flavour) const
{
    return m_cacheHome +
           (flavour == Flavour::Normal ? QStringLiteral("/thumbnails/normal/") : QStringLiteral("/thumbnails/large/"));
}

QString ThumbnailCache::thumbnailPath(const QString& path, Flavour flavour) const
{
    const QByteArray md5 = QCryptographicHash::hash(fileUri(path), QCryptographicHash::Md5).toHex();
    return folder(flavour) + QString::fromLatin1(md5) + QStringLiteral(".png");
}

QImage ThumbnailCache::read(const QString& path, qint64 mtime, Flavour flavour) const
{
    // Only a regular file: a pipe planted under a thumbnail's name would hold the reading thread for good.
    QFile file;
    if (!openRegularFile(file, thumbnailPath(path, flavour)))
        return {};
    QImageReader reader(&file, "png");
    // QImageReader::text() cannot give keys holding "::"; the decoded image's text can. A small
    // thumbnail decodes in well under a millisecond.
    const QImage image = reader.read();
    if (image.isNull() || image.text(QString::fromLatin1(kUriKey)).toUtf8() != fileUri(path))
        return {};
    bool isNumber = false;
    const qint64 stored = image.text(QString::fromLatin1(kMtimeKey)).toLongLong(&isNumber);
    if (!isNumber || stored != mtime)
        return {};
    return image;
}

bool ThumbnailCache::write(const QString& path, qint64 mtime, Flavour flavour, const QImage& thumbnail) const
{
    if (thumbnail.isNull() || QDir::cleanPath(path).startsWith(m_cacheHome + QStringLiteral("/thumbnails/")))
        return false;
    const QString dir = folder(flavour);
    if (!makeOwnerOnlyFolders(dir))
        return false;

    QImage image = thumbnail;
    image.setText(QString::fromLatin1(kUriKey), QString::fromUtf8(fileUri(path)));
    image.setText(QString::fromLatin1(kMtimeKey), QString::number(mtime));
    image.setText(QStringLiteral("Software"), QStringLiteral("Quorvane"));

    // A temporary file is made readable by its owner only; renamed over the old thumbnail, it
    // replaces it at once.
    QTemporaryFile file(dir + QStringLiteral("quorvane-XXXXXX.png"));
    if (!file.open() || !image.save(&file, "PNG") || !file.flush())
        return false;
    const QByteArray from = filenames::encode(file.fileName());
    const QByteArray to = filenames::encode(thumbnailPath(path, flavour));
    if (std::rename(from.constData(), to.constData()) != 0)
        return false;
    file.setAutoRemove(false);
    return true;
}
