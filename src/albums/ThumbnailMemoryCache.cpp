/*
 * Wraps a QCache whose costs are picture bytes in a mutex and hands pictures out as copies.
 */
#include "albums/ThumbnailMemoryCache.h"

ThumbnailMemoryCache::ThumbnailMemoryCache(qsizetype capacityBytes) : m_pictures(capacityBytes) {}

std::optional<QImage> ThumbnailMemoryCache::find(const Key& key) const
{
    const std::lock_guard lock(m_mutex);
    const QImage* picture = m_pictures.object(key); // also marks it as recently used
    if (!picture)
        return std::nullopt;
    return *picture;
}

void ThumbnailMemoryCache::insert(const Key& key, const QImage& picture)
{
    const std::lock_guard lock(m_mutex);
    // A null picture has 0 bytes, so the floor of 1 still gives it a cost.
    m_pictures.insert(key, new QImage(picture), std::max<qsizetype>(1, picture.sizeInBytes()));
}
