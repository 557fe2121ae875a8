#include "platform/UiStallLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

UiStallLog::UiStallLog(const QString& path, std::chrono::milliseconds threshold, QObject* parent)
    : QObject(parent), m_file(path), m_threshold(threshold)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    // Opened here, so the file names this thread's statistics whichever thread reads it later.
    m_schedstat = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    m_atLastBeat = cpuTimes();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(Period);
    connect(&m_timer, &QTimer::timeout, this, &UiStallLog::beat);
    m_due = std::chrono::steady_clock::now() + Period;
    m_timer.start();
}

UiStallLog::~UiStallLog()
{
    if (m_schedstat >= 0)
        ::close(m_schedstat);
}

UiStallLog::CpuTimes UiStallLog::cpuTimes() const
{
    CpuTimes times;
    // The calling thread's clock brings its run time up to date; the statistics file's may be a tick behind.
    timespec running{};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &running) == 0)
        times.running = std::chrono::seconds(running.tv_sec) + std::chrono::nanoseconds(running.tv_nsec);
    // "cpu-time run-queue-wait timeslices", each in nanoseconds but the last.
    char text[128];
    const ssize_t length = m_schedstat < 0 ? -1 : ::pread(m_schedstat, text, sizeof text - 1, 0);
    if (length <= 0)
        return times;
    text[length] = '\0';
    unsigned long long cpu = 0, waiting = 0;
    if (std::sscanf(text, "%llu %llu", &cpu, &waiting) == 2)
        times.waiting = std::chrono::nanoseconds(waiting);
    return times;
}

void UiStallLog::beat()
{
    using namespace std::chrono;
    const auto now = steady_clock::now();
    const CpuTimes times = cpuTimes();
    const auto late = duration_cast<microseconds>(now - m_due);
    const auto own = late - duration_cast<microseconds>(times.waiting - m_atLastBeat.waiting);
    // Since the last beat, so it includes the few microseconds the beat itself runs.
    const auto ran = duration_cast<microseconds>(times.running - m_atLastBeat.running);
    m_atLastBeat = times;
    m_due = now + Period;
    ++m_beats;
    if (late < m_threshold)
        return;
    const auto ms = [](microseconds t) { return QString::number(double(t.count()) / 1000.0, 'f', 1); };
    const QString line = QString::number(duration_cast<milliseconds>(now.time_since_epoch()).count()) + u' ' +
                         ms(late) + u' ' + ms(std::max(own, microseconds(0))) + u' ' + ms(std::min(ran, late)) + u'\n';
    m_file.write(line.toUtf8());
    m_file.flush();
    // A write held up by a busy disk is this log's own delay, not the program's: the next beat counts from here.
    m_due = steady_clock::now() + Period;
    m_atLastBeat = cpuTimes();
}
