#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <mutex>
#include <optional>

// Pictures already scaled for a cell, kept in memory by file, size and modification time: a
// changed file misses. A file that could not be read is remembered too (as a null picture), so it
// is not decoded again until it changes. The least recently used go first once `capacityBytes`
// is reached.
// Any thread; each call locks for a lookup or an insertion only.
class ThumbnailMemoryCache {
public:
    struct Key {
        QString path;
        QSize size;
        qint64 mtimeMs = 0;
        bool operator==(const Key&) const = default;
    };

    explicit ThumbnailMemoryCache(qsizetype capacityBytes = 32 * 1024 * 1024);

    // The picture stored under `key` (null for a file known to be unreadable), or none.
    std::optional<QImage> find(const Key& key) const;
    void insert(const Key& key, const QImage& picture);

private:
    mutable std::mutex m_mutex;
    mutable QCache<Key, QImage> m_pictures;
};

inline size_t qHash(const ThumbnailMemoryCache::Key& key, size_t seed = 0)
{
    return qHashMulti(seed, key.path, key.size.width(), key.size.height(), key.mtimeMs);
}
