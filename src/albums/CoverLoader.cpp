// Threads: see CoverLoader.h. Jobs use m_discovery and m_pictures (both safe to share) and the
// pool; m_outstanding is the UI thread's alone.
#include "albums/CoverLoader.h"

#include <QThread>

namespace {

// Decoders yield to the UI thread whenever it wakes, so a window with covers loading still
// answers at once, while they use every core it leaves free.
constexpr int kDecoderNice = 5;

} // namespace

CoverLoader::CoverLoader(CoverDiscovery discovery, ThumbnailCache thumbnails, QObject* parent)
    : QObject(parent), m_discovery(std::move(discovery)), m_pictures(std::move(thumbnails)),
      m_pool(QThread::idealThreadCount(), kDecoderNice)
{
}

CoverLoader::~CoverLoader() = default;

void CoverLoader::loadPage(const QString& albumFolder, const std::vector<std::optional<QString>>& albums,
                           const QSize& cellSize)
{
    // Work for the page before that has not started is dropped; the thumbnails still to be stored
    // are kept.
    m_pool.newGeneration();
    m_outstanding = 0;
    for (std::size_t k = 0; k < albums.size(); ++k) {
        if (!albums[k])
            continue;
        ++m_outstanding;
        const int cell = static_cast<int>(k);
        m_pool.submit<QImage>(
            [this, albumFolder, album = *albums[k], cellSize](const WorkerPool::Job& job) {
                if (job.stopAsked())
                    return QImage();
                const std::optional<CoverDiscovery::Source> source = m_discovery.findCover(albumFolder, album);
                const CoverPictures::Made made = source ? m_pictures.make(*source, cellSize) : CoverPictures::Made();
                // Writing a thumbnail waits until the pictures asked for are decoded.
                if (!made.newThumbnail.isNull())
                    m_pool.runWhenIdle([this, made] { m_pictures.store(made); });
                return made.shown;
            },
            [this, cell](const QImage& picture) { deliver(cell, picture); });
    }
    if (m_outstanding == 0)
        m_pool.deliverLater([this] { emit pageLoaded(); });
}

void CoverLoader::deliver(int cell, const QImage& picture)
{
    emit coverReady(cell, picture);
    if (--m_outstanding == 0)
        emit pageLoaded();
}
