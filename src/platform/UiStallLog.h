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
//   END_MS WALL_MS OWN_MS CPU_MS
// END_MS is CLOCK_MONOTONIC in milliseconds when the thread answered (Python's time.monotonic() × 1000),
// WALL_MS how late it was, OWN_MS that less the CPU wait, CPU_MS how long the thread ran meanwhile (at most WALL_MS).
// OWN_MS less CPU_MS is time the thread slept: blocked on a lock, a file, or a reply from another process (the X
// server, a D-Bus peer), which on a loaded machine may itself be waiting for a CPU. Made, used and destroyed on the UI
// thread.
class UiStallLog : public QObject {
public:
    static constexpr std::chrono::milliseconds Period{5};

    // Starts measuring at once; nothing is measured when path cannot be opened for writing.
    UiStallLog(const QString& path, std::chrono::milliseconds threshold, QObject* parent = nullptr);
    ~UiStallLog() override;
    UiStallLog(const UiStallLog&) = delete;
    UiStallLog& operator=(const UiStallLog&) = delete;

    bool isActive() const { return m_timer.isActive(); }
    // Beats measured so far, so a caller can tell that measuring is under way.
    int beats() const { return m_beats; }

private:
    void beat();
    struct CpuTimes {
        std::chrono::nanoseconds running{0}; // on a CPU
        std::chrono::nanoseconds waiting{0}; // runnable but not running
    };
    // The UI thread's times since it started, read on it; zero where the kernel does not say.
    CpuTimes cpuTimes() const;

    QFile m_file;
    QTimer m_timer;
    std::chrono::milliseconds m_threshold;
    int m_schedstat = -1; // /proc/thread-self/schedstat of the UI thread
    std::chrono::steady_clock::time_point m_due;
    CpuTimes m_atLastBeat;
    int m_beats = 0;
};
