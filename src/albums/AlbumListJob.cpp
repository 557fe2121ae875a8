// Threads: see AlbumListJob.h. The job owns copies of its folders and shares only its cancel flag
// (atomic); everything else it hands over through the pool. m_running is the UI thread's.
#include "albums/AlbumListJob.h"

#include <QElapsedTimer>

namespace {

// The one thread runs at the program's own priority: the window waits for its lists.
constexpr int kWriterNice = 0;

} // namespace

AlbumListJob::AlbumListJob(QObject* parent) : QObject(parent), m_pool(1, kWriterNice) {}

AlbumListJob::~AlbumListJob()
{
    cancel();
}

quint64 AlbumListJob::start(const QString& musicFolder, const QString& albumFolder)
{
    cancel();
    const quint64 generation = m_pool.generation();
    m_running = true;
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_pool.submit<AlbumListMaker::Summary>(
        [this, generation, musicFolder, albumFolder, cancelled = m_cancel](const WorkerPool::Job& job) {
            // At most a few progress calls a second reach the UI thread, however fast folders go by.
            QElapsedTimer sinceReport;
            sinceReport.start();
            const auto report = [&](const AlbumListMaker::Progress& progress) {
                const bool last = progress.listsToWrite > 0 && progress.listsDone == progress.listsToWrite;
                if (!last && sinceReport.elapsed() < 100)
                    return;
                sinceReport.restart();
                job.deliver([this, generation, progress] { emit progressed(generation, progress); });
            };
            return AlbumListMaker(*cancelled, report).make(musicFolder, albumFolder);
        },
        [this, generation, albumFolder](const AlbumListMaker::Summary& summary) {
            m_running = false;
            emit finished(generation, albumFolder, summary);
        });
    return generation;
}

void AlbumListJob::cancel()
{
    if (!m_cancel)
        return;
    *m_cancel = true;
    m_cancel.reset();
    m_running = false;
    m_pool.newGeneration();
}
