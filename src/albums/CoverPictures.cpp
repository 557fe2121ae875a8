/*
 * Produces a cell's picture in two stages, so that showing it need not wait for a disk write. The
 * first looks in memory, then among the stored thumbnails, and only then decodes the picture file
 * or the tag's bytes; the result is stretched to the cell and remembered. The second writes out a
 * thumbnail only when the first had to decode one. The value passed between them carries the path,
 * time and flavour that the write needs.
 */
#include "albums/CoverPictures.h"

#include "files/RegularFile.h"
#include "tags/Id3Picture.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

CoverPictures::CoverPictures(ThumbnailCache thumbnails, qsizetype memoryBytes)
    : m_thumbnails(std::move(thumbnails)), m_memory(memoryBytes)
{
}

QImage CoverPictures::decodeThumbnail(QImageReader& reader, ThumbnailCache::Flavour flavour)
{
    reader.setDecideFormatFromContent(true); // a picture whose name says the wrong kind still shows
    const QSize original = reader.size();
    // A reader that cannot tell the size before decoding decodes whole and is scaled after.
    if (original.isValid())
        reader.setScaledSize(ThumbnailCache::thumbnailSize(original, flavour));
    // The scaled size has to be set before this call, since reading is what applies it.
    QImage image = reader.read();
    if (image.isNull())
        return {};
    const QSize wanted = ThumbnailCache::thumbnailSize(image.size(), flavour);
    if (image.size() != wanted)
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QImage CoverPictures::thumbnail(const CoverDiscovery::Source& source, qint64 mtime, ThumbnailCache::Flavour flavour,
                                bool& isNew) const
{
    isNew = false;
    if (QImage stored = m_thumbnails.read(source.path, mtime, flavour); !stored.isNull())
        return stored;
    // A file manager showing large icons may have made only the large one: it serves as well.
    if (flavour == ThumbnailCache::Flavour::Normal) {
        if (QImage large = m_thumbnails.read(source.path, mtime, ThumbnailCache::Flavour::Large); !large.isNull())
            return large;
    }
    // Set before decoding is tried, so it is also true when the result is null; the caller must
    // test the image first.
    isNew = true;
    if (source.embedded) {
        const std::optional<QByteArray> bytes = id3picture::readFirstPicture(source.path);
        if (!bytes)
            return {};
        // Declared before the reader, which only points to it, so the buffer is destroyed last.
        QBuffer buffer;
        buffer.setData(*bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        return decodeThumbnail(reader, flavour);
    }
    QFile file;
    if (!openRegularFile(file, source.path))
        return {};
    QImageReader reader(&file);
    return decodeThumbnail(reader, flavour);
}

CoverPictures::Made CoverPictures::make(const CoverDiscovery::Source& source, const QSize& cellSize)
{
    // The modification time is taken before any decoding and serves both caches: a file changed at
    // 5.250 s gives 5250 in the memory key and 5 for the stored thumbnail.
    const std::optional<RegularFileStatus> file = regularFileStatus(source.path);
    if (cellSize.isEmpty() || !file)
        return {};
    const QDateTime& modified = file->modified;
    const ThumbnailMemoryCache::Key key{QFileInfo(source.path).absoluteFilePath(), cellSize,
                                        modified.toMSecsSinceEpoch()};
    // A hit may hold a null image, which means an earlier attempt failed. Path and new thumbnail
    // stay empty here, so a later store does nothing.
    if (std::optional<QImage> cached = m_memory.find(key)) {
        Made shownBefore;
        shownBefore.shown = *cached;
        return shownBefore;
    }

    Made made;
    made.path = key.path; // the URI names a full path
    made.mtime = modified.toSecsSinceEpoch();
    made.flavour = ThumbnailCache::flavourFor(cellSize);
    bool isNew = false;
    const QImage small = thumbnail({made.path, source.embedded}, made.mtime, made.flavour, isNew);
    if (small.isNull()) {
        m_memory.insert(key, QImage()); // not decoded again on every page until the file changes
        return {};
    }
    if (isNew)
        made.newThumbnail = small;
    made.shown = small.scaled(cellSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_memory.insert(key, made.shown);
    return made;
}

void CoverPictures::store(const Made& made) const
{
    if (!made.newThumbnail.isNull())
        m_thumbnails.write(made.path, made.mtime, made.flavour, made.newThumbnail);
}

QImage CoverPictures::picture(const CoverDiscovery::Source& source, const QSize& cellSize)
{
    const Made made = make(source, cellSize);
    store(made);
    return made.shown;
}
