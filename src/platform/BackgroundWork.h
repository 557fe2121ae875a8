#pragma once

// Threads: the owner's thread (the UI thread) queues work and receives the results; one worker
// thread of the object's own pool runs the work, a job at a time in the order queued. Only a job's
// result crosses back, as a queued call tagged with the generation it belongs to.

#include <QElapsedTimer>
#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>

// Runs blocking jobs (listing folders, probing files) off the owner's thread, and hands each job's
// result to the owner's thread, in the order the jobs were queued. cancel() drops every job not yet
// delivered, and jobs under way see it and may give up early. Created, used and destroyed on one
// thread; destruction cancels and waits for the job under way.
class BackgroundWork : public QObject {
    Q_OBJECT
public:
    // What a job sees of its run: whether it should give up, and a way to count what it has done
    // (files listed, names probed), which the owner's thread reads as progress.
    class Job {
    public:
        bool stopAsked() const { return m_work->m_generation.load() != m_generation; }
        void countDone(int n = 1) const { m_work->m_done.fetch_add(n); }

    private:
        friend class BackgroundWork;
        Job(const BackgroundWork* work, quint64 generation) : m_work(work), m_generation(generation) {}
        const BackgroundWork* m_work;
        quint64 m_generation;
    };

    explicit BackgroundWork(QObject* parent = nullptr);
    ~BackgroundWork() override;

    // Queues `work`; `done` then gets its result on this object's thread, unless cancel() came first.
    template <typename Result>
    void run(std::function<Result(const Job&)> work, std::function<void(Result)> done)
    {
        const quint64 generation = m_generation.load();
        if (m_pending++ == 0) {
            m_done = 0;
            m_started.start();
            emit started();
        }
        m_pool.start([this, generation, work = std::move(work), done = std::move(done)]() mutable {
            const Job job(this, generation);
            if (job.stopAsked())
                return;
            auto result = std::make_shared<Result>(work(job));
            if (job.stopAsked())
                return;
            QMetaObject::invokeMethod(
                this,
                [this, generation, done = std::move(done), result] {
                    if (m_generation.load() != generation)
                        return;
                    if (--m_pending == 0)
                        emit finished();
                    done(std::move(*result));
                },
                Qt::QueuedConnection);
        });
    }

    // Drops every job queued so far: none of them delivers a result.
    void cancel();

    bool isBusy() const { return m_pending > 0; }
    // What the jobs since the object was last idle have counted as done.
    int done() const { return m_done.load(); }
    // Milliseconds since the object was last idle.
    qint64 elapsedMs() const { return isBusy() ? m_started.elapsed() : 0; }

signals:
    // The object was idle and is given work.
    void started();
    // Every job given has delivered its result or was cancelled (emitted before the last result).
    void finished();
    // cancel() dropped jobs not yet delivered (emitted after finished()).
    void cancelled();

private:
    std::atomic<quint64> m_generation = 1;
    mutable std::atomic<int> m_done = 0;
    int m_pending = 0;
    QElapsedTimer m_started;
    // Last: destroyed first, it waits for the job that uses the members above.
    QThreadPool m_pool;
};
