#pragma once

#include <QDBusConnection>

#include <functional>
#include <sys/types.h>

namespace media {

// Raises a thread that feeds the sound device above ordinary work, the way desktop audio clients do, so that a
// busy machine (a compile, busy loops) does not starve it. Never needs root: when the thread's own limits
// (RLIMIT_NICE, CAP_SYS_NICE) do not allow the level, RealtimeKit on the given bus (the system bus) raises it as far
// as it grants any desktop program. A thread that cannot be raised runs on as it was.
// Blocking: each ask connects to the bus (the first time) and waits for RealtimeKit's answer, at most replyWaitMs;
// a thread that may raise itself never touches the bus. Any thread may call. (Work that is to yield to the UI
// thread lowers itself with lowerThisThread instead, as the worker pool's threads do.)
class ThreadPriority {
public:
    explicit ThreadPriority(std::function<QDBusConnection()> bus = &QDBusConnection::systemBus, int replyWaitMs = 250);

    // The calling thread to nice level `nice` (negative is higher), or as near as RealtimeKit allows.
    // True when the thread now runs at a higher priority than before.
    bool raiseCurrentThread(int nice);
    // RealtimeKit alone: thread `tid` of this process to `nice`, or to RealtimeKit's least nice level when that
    // is higher. True when RealtimeKit did it.
    bool askRealtimeKit(pid_t tid, int nice);

private:
    std::function<QDBusConnection()> m_bus;
    int m_replyWaitMs;
};

} // namespace media
