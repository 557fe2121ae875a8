// Threads: see AlbumListJob.h. The task owns copies of its folders and shares only its cancel flag
// (atomic); everything else it hands over as a queued call. m_run and m_running are the UI thread's.
#include "albums/AlbumListJob.h"

#include <QElapsedTimer>

AlbumListJob::AlbumListJob(QObject* parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(1);
}

AlbumListJob::~AlbumListJob()
{
    cancel();
    m_pool.waitForDone();
}

quint64 AlbumListJob::start(const QString& musicFolder, const QString& albumFolder)
{
    cancel();
    const quint64 run = ++m_run;
    m_running = true;
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_pool.start([this, run, musicFolder, albumFolder, cancelled = m_cancel] {
        // At most a few progress calls a second reach the UI thread, however fast folders go by.
        QElapsedTimer sinceReport;
        sinceReport.start();
        const auto report = [&](const AlbumListMaker::Progress& progress) {
            const bool last = progress.listsToWrite > 0 && progress.listsDone == progress.listsToWrite;
            if (!last && sinceReport.elapsed() < 100)
                return;
            sinceReport.restart();
            QMetaObject::invokeMethod(
                this, [this, run, progress] { deliverProgress(run, progress); }, Qt::QueuedConnection);
        };
        const AlbumListMaker::Summary summary = AlbumListMaker(*cancelled, report).make(musicFolder, albumFolder);
        QMetaObject::invokeMethod(
            this, [this, run, albumFolder, summary] { deliverSummary(run, albumFolder, summary); },
            Qt::QueuedConnection);
    });
    return run;
}

void AlbumListJob::cancel()
{
    if (m_cancel)
        *m_cancel = true;
    m_running = false;
}

void AlbumListJob::deliverProgress(quint64 run, const AlbumListMaker::Progress& progress)
{
    if (run == m_run && m_running)
        emit progressed(run, progress);
}

void AlbumListJob::deliverSummary(quint64 run, const QString& albumFolder, const AlbumListMaker::Summary& summary)
{
    if (run != m_run || !m_running)
        return;
    m_running = false;
    emit finished(run, albumFolder, summary);
}
