#pragma once

// Threads: the owner's thread (the UI thread) submits jobs, begins generations and receives results; the
// pool's own threads (at most a fixed number, started as work comes, each at the pool's nice value) run the
// jobs. Jobs cross to the threads under the pool's mutex; results cross back as queued calls tagged with the
// generation their job was submitted in, and one of an older generation is dropped as it arrives.

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Runs jobs that would block the UI thread (reading lengths, decoding covers, writing album lists, opening a
// file) on a few threads of its own, lowered where asked so that the UI thread goes first, and hands each
// result to the owner's thread. A result belongs to
// the generation its job was submitted in: newGeneration() drops the jobs not yet started and every result
// of an older generation still on its way, here and nowhere else; jobs under way see it and may give up.
// Results of one generation come in the order their jobs end, which is the order submitted with one thread.
// Created, used and destroyed on one thread. Destruction drops the jobs not yet started and waits for those
// under way, which see stopAsked(); it delivers nothing. A job may use its owner's members that outlive the
// pool (the pool is then the owner's last member), never the owner's other state.
class WorkerPool : public QObject {
    Q_OBJECT
public:
    // What a job sees of its run.
    class Job {
    public:
        quint64 generation() const { return m_generation; }
        // A newer generation began, or the pool is going: nothing of this job will be delivered.
        bool stopAsked() const { return m_pool->m_generation.load() != m_generation; }
        // Hands `call` to the owner's thread, to run there unless its generation has gone by then
        // (progress on the way to the result).
        void deliver(std::function<void()> call) const { m_pool->post(m_generation, std::move(call), false); }

    private:
        friend class WorkerPool;
        Job(WorkerPool* pool, quint64 generation) : m_pool(pool), m_generation(generation) {}
        WorkerPool* m_pool;
        quint64 m_generation;
    };

    // `threads` at most (at least one); each lowers itself to nice value `nice` (0: as the program).
    WorkerPool(int threads, int nice, QObject* parent = nullptr);
    ~WorkerPool() override;

    int threadCount() const { return m_threadCount; }
    quint64 generation() const { return m_generation.load(); }
    // Drops the jobs not yet started and every result still on its way; returns the generation begun.
    quint64 newGeneration();

    // Runs `work` on a pool thread; `done` then gets its result on the owner's thread, unless a newer
    // generation began first.
    template <typename Result>
    void submit(std::function<Result(const Job&)> work, std::function<void(Result)> done)
    {
        queueJob([work = std::move(work), done = std::move(done)](const Job& job) -> std::function<void()> {
            auto result = std::make_shared<Result>(work(job));
            return [done, result] { done(std::move(*result)); };
        });
    }
    // `call` on the owner's thread, queued behind the results already on their way, in the current
    // generation (an answer that needs no work, delivered the way the others are).
    void deliverLater(std::function<void()> call);
    // A task with no result that no generation drops (a cache write); it runs only when no job waits.
    // Any thread may call; once the pool is going it is dropped.
    void runWhenIdle(std::function<void()> task);

    // Jobs submitted whose result has not come back (delivered or dropped) yet.
    int jobsUnderWay() const { return m_underWay; }
    // Results (and deliveries) that came back for a generation gone by, since the pool was made.
    int resultsDropped() const { return m_dropped; }

private:
    // A job's run: its work, returning the call that delivers its result.
    using JobRun = std::function<std::function<void()>(const Job&)>;
    struct QueuedJob {
        quint64 generation;
        JobRun run;
    };

    void queueJob(JobRun run);
    // Any thread: queues `call` to the owner's thread; `last` marks a job's result, which ends the job.
    void post(quint64 generation, std::function<void()> call, bool last);
    // Owner's thread: runs `call` if its generation is current.
    void arrive(quint64 generation, const std::function<void()>& call, bool last);
    void startThreadIfNeededLocked();
    void workThrough();

    const int m_threadCount;
    const int m_nice;
    std::atomic<quint64> m_generation = 1;
    int m_underWay = 0; // the owner's thread's alone
    int m_dropped = 0;  // the owner's thread's alone

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<QueuedJob> m_jobs;              // under m_mutex
    std::deque<std::function<void()>> m_tasks; // under m_mutex
    std::vector<std::thread> m_threads;        // under m_mutex
    int m_idleThreads = 0;                     // under m_mutex
    bool m_going = false;                      // under m_mutex
};
