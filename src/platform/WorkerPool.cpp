// Threads: see WorkerPool.h. The pool's threads share with the owner's thread only what m_mutex guards and
// m_generation (atomic); m_underWay and m_dropped are the owner's thread's alone.
#include "platform/WorkerPool.h"

#include "platform/ThreadNice.h"

#include <algorithm>

WorkerPool::WorkerPool(int threads, int nice, QObject* parent)
    : QObject(parent), m_threadCount(std::max(1, threads)), m_nice(nice)
{
}

WorkerPool::~WorkerPool()
{
    std::vector<std::thread> threads;
    {
        const std::lock_guard lock(m_mutex);
        // Set under m_mutex so that no thread can check the wait condition, miss the change and
        // then sleep through the notify below.
        m_going = true;
        m_generation.fetch_add(1);
        m_jobs.clear();
        m_tasks.clear();
        // Taken out so the joins run without m_mutex, which each thread must lock again before it
        // can see m_going and return.
        threads.swap(m_threads);
    }
    m_wake.notify_all();
    // Jobs under way end first: they may use the owner's members. What they post goes with this object
    // (QObject drops the events still queued to it), on this thread.
    for (std::thread& thread : threads)
        thread.join();
}

quint64 WorkerPool::newGeneration()
{
    const std::lock_guard lock(m_mutex);
    // Queued jobs will never post a result, so they are counted off here. With 5 under way and 3
    // of them still queued, 2 remain, and those count themselves off in arrive().
    m_underWay -= static_cast<int>(m_jobs.size());
    m_jobs.clear();
    return m_generation.fetch_add(1) + 1;
}

void WorkerPool::queueJob(JobRun run)
{
    ++m_underWay;
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(QueuedJob{m_generation.load(), std::move(run)});
        startThreadIfNeededLocked();
    }
    m_wake.notify_one();
}

void WorkerPool::deliverLater(std::function<void()> call)
{
    post(m_generation.load(), std::move(call), false);
}

void WorkerPool::runWhenIdle(std::function<void()> task)
{
    {
        const std::lock_guard lock(m_mutex);
        // A thread started after the destructor has swapped m_threads out would never be joined.
        if (m_going)
            return;
        m_tasks.push_back(std::move(task));
        startThreadIfNeededLocked();
    }
    m_wake.notify_one();
}

void WorkerPool::startThreadIfNeededLocked()
{
    // A notified thread counts as idle until it holds the mutex again, but its job is still queued
    // too, so the comparison holds: 2 waiting with 1 idle starts a thread, 1 waiting with 1 idle
    // does not.
    const auto waiting = static_cast<int>(m_jobs.size() + m_tasks.size());
    if (waiting <= m_idleThreads || static_cast<int>(m_threads.size()) >= m_threadCount)
        return;
    m_threads.emplace_back([this] { workThrough(); });
}

void WorkerPool::workThrough()
{
    lowerThisThread(m_nice);
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_idleThreads;
        m_wake.wait(lock, [this] { return m_going || !m_jobs.empty() || !m_tasks.empty(); });
        --m_idleThreads;
        if (m_going)
            return;
        if (!m_jobs.empty()) {
            QueuedJob queued = std::move(m_jobs.front());
            m_jobs.pop_front();
            // Unlocked while the job runs, so other threads can take work and the job itself may
            // call runWhenIdle().
            lock.unlock();
            const Job job(this, queued.generation);
            std::function<void()> deliver = queued.run(job);
            post(queued.generation, std::move(deliver), true);
        } else {
            std::function<void()> task = std::move(m_tasks.front());
            m_tasks.pop_front();
            lock.unlock();
            task();
        }
        lock.lock();
    }
}

void WorkerPool::post(quint64 generation, std::function<void()> call, bool last)
{
    QMetaObject::invokeMethod(
        this, [this, generation, call = std::move(call), last] { arrive(generation, call, last); },
        Qt::QueuedConnection);
}

void WorkerPool::arrive(quint64 generation, const std::function<void()>& call, bool last)
{
    // Counted before the generation check, because a dropped result ends its job too.
    if (last)
        --m_underWay;
    if (generation != m_generation.load()) {
        ++m_dropped;
        return;
    }
    call();
}
