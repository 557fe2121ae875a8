// Threads: see CoverLoader.h. Tasks use m_discovery and m_pictures (both safe to share), read
// m_page (atomic) and post their result to the UI thread; m_outstanding is the UI thread's alone.
#include "albums/CoverLoader.h"

#include <QRunnable>
#include <QThread>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Decoders yield to the UI thread whenever it wakes, so a window with covers loading still
// answers at once, while they use every core it leaves free. Linux nice values are per thread.
void yieldToTheUiThread()
{
    thread_local const bool lowered = ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 5) == 0;
    (void)lowered;
}

// The pool runs higher priorities first: every decode asked for before any thumbnail write.
constexpr int kDecodePriority = 1;
constexpr int kStorePriority = 0;

} // namespace

CoverLoader::CoverLoader(CoverDiscovery discovery, ThumbnailCache thumbnails, QObject* parent)
    : QObject(parent), m_discovery(std::move(discovery)), m_pictures(std::move(thumbnails))
{
    m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
}

CoverLoader::~CoverLoader()
{
    m_pool.clear();
    m_pool.waitForDone();
}

void CoverLoader::loadPage(const QString& albumFolder, const std::vector<std::optional<QString>>& albums,
                           const QSize& cellSize)
{
    // Work for the page before that has not started ends as soon as it starts; the thumbnails
    // still to be stored are kept.
    const quint64 page = ++m_page;
    m_outstanding = 0;
    for (std::size_t k = 0; k < albums.size(); ++k) {
        if (!albums[k])
            continue;
        ++m_outstanding;
        const int cell = static_cast<int>(k);
        m_pool.start(
            [this, page, cell, albumFolder, album = *albums[k], cellSize] {
                if (page != m_page)
                    return;
                yieldToTheUiThread();
                const std::optional<CoverDiscovery::Source> source = m_discovery.findCover(albumFolder, album);
                const CoverPictures::Made made = source ? m_pictures.make(*source, cellSize) : CoverPictures::Made();
                QMetaObject::invokeMethod(
                    this, [this, page, cell, picture = made.shown] { deliver(page, cell, picture); },
                    Qt::QueuedConnection);
                // Writing a thumbnail waits until the pictures asked for are decoded.
                if (!made.newThumbnail.isNull())
                    m_pool.start([this, made] { m_pictures.store(made); }, kStorePriority);
            },
            kDecodePriority);
    }
    if (m_outstanding == 0)
        QMetaObject::invokeMethod(
            this,
            [this, page] {
                if (page == m_page)
                    emit pageLoaded();
            },
            Qt::QueuedConnection);
}

void CoverLoader::deliver(quint64 page, int cell, const QImage& picture)
{
    if (page != m_page)
        return;
    emit coverReady(cell, picture);
    if (--m_outstanding == 0)
        emit pageLoaded();
}
