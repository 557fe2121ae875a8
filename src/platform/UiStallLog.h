#pragma once

#include <QFile>
#include <QObject>
#include <QTimer>

#include <chrono>

// Writes down each time the UI thread is late to answer, so a test can check that the window stays responsive
// without timing it from another process (whose own delays on a loaded machine would count as the window's).
// A timer due every few milliseconds measures how late it runs; the time the thread spent waiting for a CPU
// meanwhile (the kernel's scheduler statistics for the thread) is taken off, so the machine's load is not
// counted as the program's. Each lateness of at least the threshold is one line, flushed at once:
//   END_MS WALL_MS OWN_MS
// END_MS is CLOCK_MONOTONIC in milliseconds when the thread answered (Python's time.monotonic() × 1000),
// WALL_MS how late it was, OWN_MS that less the CPU wait. Made, used and destroyed on the UI thread.
class UiStallLog : public QObject {
public:
    static constexpr std::chrono::milliseconds Period{5};

    // Starts measuring at once; nothing is measured when path cannot be opened for writing.
    UiStallLog(const QString& path, std::chrono::milliseconds threshold, QObject* parent = nullptr);
    ~UiStallLog() override;
    UiStallLog(const UiStallLog&) = delete;
    UiStallLog& operator=(const UiStallLog&) = delete;

    bool isActive() const { return m_timer.isActive(); }

private:
    void beat();
    // Time this thread has spent runnable but not running, since it started; zero where the kernel does not say.
    std::chrono::nanoseconds cpuWait() const;

    QFile m_file;
    QTimer m_timer;
    std::chrono::milliseconds m_threshold;
    int m_schedstat = -1; // /proc/thread-self/schedstat of the UI thread
    std::chrono::steady_clock::time_point m_due;
    std::chrono::nanoseconds m_waitAtLastBeat{0};
};
