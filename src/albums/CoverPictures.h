#pragma once

#include "albums/CoverDiscovery.h"
#include "albums/ThumbnailCache.h"
#include "albums/ThumbnailMemoryCache.h"

#include <QImage>
#include <QSize>

class QImageReader;

// Turns a cover's source into the picture a cell shows, filling the cell without keeping its
// proportions: from memory when the same file at the same size and modification time was shown
// before; else from the shared thumbnail cache (a large thumbnail serves where a normal one is
// missing); else decoded at thumbnail size (JPEGs are
// scaled while they are decoded) and stored there for the next time.
// Any thread, several at once; blocks on the file system and the decoding.
class CoverPictures {
public:
    explicit CoverPictures(ThumbnailCache thumbnails, qsizetype memoryBytes = 32 * 1024 * 1024);

    // A cell's picture, and the thumbnail decoded for it that the shared cache does not hold yet.
    struct Made {
        QImage shown;
        QImage newThumbnail;
        QString path;
        qint64 mtime = 0;
        ThumbnailCache::Flavour flavour = ThumbnailCache::Flavour::Normal;
    };

    // The picture of `source` at `cellSize` (null when there is none or it cannot be read). Only
    // regular files are opened. The new thumbnail is not stored yet, so the picture can be shown
    // first.
    Made make(const CoverDiscovery::Source& source, const QSize& cellSize);
    // Stores the new thumbnail of `made`, if any, in the shared cache; one that cannot be written
    // costs only a decode the next time.
    void store(const Made& made) const;
    // make, then store: the picture alone.
    QImage picture(const CoverDiscovery::Source& source, const QSize& cellSize);

    // Decodes the picture `reader` reads at the size of a `flavour` thumbnail; null on failure.
    static QImage decodeThumbnail(QImageReader& reader, ThumbnailCache::Flavour flavour);

private:
    // The stored thumbnail, or a newly decoded one (`isNew`); null when the source cannot be read.
    QImage thumbnail(const CoverDiscovery::Source& source, qint64 mtime, ThumbnailCache::Flavour flavour,
                     bool& isNew) const;

    ThumbnailCache m_thumbnails;
    ThumbnailMemoryCache m_memory;
};
