#pragma once

// Threads: the owner's thread (the UI thread) queues work and receives the results; one worker
// thread of the object's own runs the work, a job at a time in the order queued. Only a job's result
// crosses back, as a queued call tagged with the generation it belongs to. The worker shares with the
// owner only a block of state it co-owns, so an owner gone before it never sees its work touch freed memory.

#include <QElapsedTimer>
#include <QObject>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

// Runs blocking jobs (listing folders, probing files) off the owner's thread, and hands each job's
// result to the owner's thread, in the order the jobs were queued. cancel() drops every job not yet
// delivered, and jobs under way see it and may give up early. Created, used and destroyed on one
// thread. Destruction cancels and returns at once: a job under way (a listing stuck on a slow disk)
// runs on to its end, or until it sees that it should stop, and delivers nothing. A job must therefore
// own everything it uses (copies, not references to its owner's members).
class BackgroundWork : public QObject {
    Q_OBJECT

    // What the owner and its worker share; it lives as long as either of them.
    struct Shared {
        std::atomic<quint64> generation = 1;
        std::atomic<int> done = 0;
        std::atomic<int> dropped = 0;
        std::mutex mutex;
        BackgroundWork* owner = nullptr;        // under mutex; null once the owner is gone
        std::deque<std::function<void()>> jobs; // under mutex
        bool workerRunning = false;             // under mutex
    };

public:
    // What a job sees of its run: whether it should give up, and a way to count what it has done
    // (files listed, names probed), which the owner's thread reads as progress.
    class Job {
    public:
        bool stopAsked() const { return m_shared->generation.load() != m_generation; }
        void countDone(int n = 1) const { m_shared->done.fetch_add(n); }

    private:
        friend class BackgroundWork;
        Job(Shared* shared, quint64 generation) : m_shared(shared), m_generation(generation) {}
        Shared* m_shared;
        quint64 m_generation;
    };

    explicit BackgroundWork(QObject* parent = nullptr);
    ~BackgroundWork() override;

    // Queues `work`; `done` then gets its result on this object's thread, unless cancel() came first.
    template <typename Result>
    void run(std::function<Result(const Job&)> work, std::function<void(Result)> done)
    {
        const quint64 generation = m_shared->generation.load();
        if (m_pending++ == 0) {
            m_shared->done = 0;
            m_started.start();
            emit started();
        }
        queue([shared = m_shared.get(), generation, work = std::move(work), done = std::move(done)]() mutable {
            const Job job(shared, generation);
            if (job.stopAsked())
                return;
            auto result = std::make_shared<Result>(work(job));
            deliver(*shared, generation, [generation, done = std::move(done), result](BackgroundWork& owner) {
                if (owner.m_shared->generation.load() != generation) {
                    owner.m_shared->dropped.fetch_add(1);
                    return;
                }
                if (--owner.m_pending == 0)
                    emit owner.finished();
                done(std::move(*result));
            });
        });
    }

    // Drops every job queued so far: none of them delivers a result.
    void cancel();

    bool isBusy() const { return m_pending > 0; }
    // What the jobs since the object was last idle have counted as done.
    int done() const { return m_shared->done.load(); }
    // Milliseconds since the object was last idle.
    qint64 elapsedMs() const { return isBusy() ? m_started.elapsed() : 0; }
    // Results of jobs that ran to their end after a cancel, and were dropped (since the object was made).
    int resultsDropped() const { return m_shared->dropped.load(); }

protected:
    bool event(QEvent* event) override;

signals:
    // The object was idle and is given work.
    void started();
    // Every job given has delivered its result or was cancelled (emitted before the last result).
    void finished();
    // cancel() dropped jobs not yet delivered (emitted after finished()).
    void cancelled();

private:
    using Delivery = std::function<void(BackgroundWork& owner)>;

    // Adds a job for the worker, starting one when none runs. The job runs with the shared block alive.
    void queue(std::function<void()> job);
    // Worker thread: hands `delivery` to the owner's thread, if the owner is still there and the
    // generation still current; a delivery queued before the owner went is dropped with it.
    static void deliver(Shared& shared, quint64 generation, Delivery delivery);
    static void workThrough(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    int m_pending = 0;
    QElapsedTimer m_started;
};
