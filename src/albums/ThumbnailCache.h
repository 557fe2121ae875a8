#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The thumbnail cache that desktop programs share ($XDG_CACHE_HOME/thumbnails): a PNG per file,
// named by the MD5 of the file's URI, carrying that URI and the file's modification time, so a
// thumbnail made by the file manager serves here and one made here serves the file manager.
// Holds no state beyond its folder: every method may run on any thread at once.
class ThumbnailCache {
public:
    // "normal" thumbnails fit in 128 x 128 pixels, "large" ones in 256 x 256.
    enum class Flavour { Normal, Large };

    // `cacheHome` is the folder that holds "thumbnails/" ($XDG_CACHE_HOME).
    explicit ThumbnailCache(QString cacheHome);

    // $XDG_CACHE_HOME when it is set to a full path, else ~/.cache.
    static QString defaultCacheHome();

    // The smallest flavour whose thumbnails are at least as large as `cell` on both sides
    // (large when even that is smaller).
    static Flavour flavourFor(const QSize& cell);
    static int edge(Flavour flavour) { return flavour == Flavour::Normal ? 128 : 256; }
    // The size a thumbnail of a picture of `original` size has: its proportions kept, its longer
    // side the flavour's edge, never larger than the original.
    static QSize thumbnailSize(const QSize& original, Flavour flavour);

    // The file's URI as thumbnails name it: "file://" and the path's bytes, escaped as GLib does.
    static QByteArray fileUri(const QString& path);
    QString thumbnailPath(const QString& path, Flavour flavour) const;

    // The stored thumbnail of `path`, or a null image when there is none, it is unreadable, or it
    // was made for another file or for another modification time `mtime` (seconds since 1970).
    QImage read(const QString& path, qint64 mtime, Flavour flavour) const;
    // Stores `thumbnail` for `path` (readable by its owner only), replacing a stale one at once
    // so no reader sees half a file. False when it cannot be written. Files inside the cache
    // itself are not thumbnailed.
    bool write(const QString& path, qint64 mtime, Flavour flavour, const QImage& thumbnail) const;

    const QString& cacheHome() const { return m_cacheHome; }

private:
    QString folder(Flavour flavour) const;

    QString m_cacheHome;
};
