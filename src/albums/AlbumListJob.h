#pragma once

// Threads: the UI thread starts and cancels runs and receives their progress and summary; the one
// thread of the job's own WorkerPool walks the music folder and writes the lists. Only plain values
// cross, as the pool's queued deliveries, tagged with the generation of the run they belong to.

#include "albums/AlbumListMaker.h"
#include "platform/WorkerPool.h"

#include <QObject>
#include <atomic>
#include <memory>

// Makes album lists (AlbumListMaker) off the UI thread, one run at a time. A run that was cancelled, or
// that a later run replaced, reports nothing more. Created, used and destroyed on the UI thread;
// destruction cancels the run under way and waits for it to stop, which it does between two folders or
// two lists.
class AlbumListJob : public QObject {
    Q_OBJECT
public:
    explicit AlbumListJob(QObject* parent = nullptr);
    ~AlbumListJob() override;

    // Starts a run; the one before, if any, is cancelled. Returns the run's generation, which its signals carry.
    quint64 start(const QString& musicFolder, const QString& albumFolder);
    // Asks the current run to stop. Its lists written so far stay; it reports nothing more.
    void cancel();
    bool isRunning() const { return m_running; }
    // Runs started whose end has not come back (reported, or dropped for a run cancelled) yet.
    int runsUnderWay() const { return m_pool.jobsUnderWay(); }

signals:
    void progressed(quint64 generation, const AlbumListMaker::Progress& progress);
    // The run has ended, its work done; `albumFolder` is the folder it wrote into.
    void finished(quint64 generation, const QString& albumFolder, const AlbumListMaker::Summary& summary);

private:
    bool m_running = false;
    // Each run has its own flag, so cancelling one never stops the next.
    std::shared_ptr<std::atomic<bool>> m_cancel;
    // Each run is a generation of the pool. Last: destroyed first, it waits for the run.
    WorkerPool m_pool;
};
