/*
 * Lowers the calling thread's nice value, by itself if it can and through RealtimeKit over D-Bus
 * if not. The D-Bus way makes two blocking calls, one to read the lowest level granted and one to
 * ask for the raise, each bounded by m_replyWaitMs. A missing connection, an error or a late reply
 * ends it with false.
 */
#include "media/ThreadPriority.h"

#include "platform/ThreadNice.h"

#include <QDBusMessage>
#include <QDBusVariant>

#include <algorithm>
#include <unistd.h>

namespace media {

namespace {
const QString kService = QStringLiteral("org.freedesktop.RealtimeKit1");
const QString kPath = QStringLiteral("/org/freedesktop/RealtimeKit1");
const QString kInterface = QStringLiteral("org.freedesktop.RealtimeKit1");
} // namespace

ThreadPriority::ThreadPriority(std::function<QDBusConnection()> bus, int replyWaitMs)
    : m_bus(std::move(bus)), m_replyWaitMs(replyWaitMs)
{
}

bool ThreadPriority::raiseCurrentThread(int nice)
{
    // A lower number is the stronger level: a thread at -12 that asks for -10 stays as it is,
    // since going on would weaken it.
    if (niceOfThisThread() <= nice)
        return false;
    if (setNiceOfThisThread(nice))
        return true;
    return askRealtimeKit(::gettid(), nice);
}

bool ThreadPriority::askRealtimeKit(pid_t tid, int nice)
{
    const QDBusConnection bus = m_bus();
    if (!bus.isConnected())
        return false;
    // RealtimeKit refuses a level below its least one (-15 by default) instead of clamping it.
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kInterface << QStringLiteral("MinNiceLevel");
    const QDBusMessage least = bus.call(get, QDBus::Block, m_replyWaitMs);
    if (least.type() != QDBusMessage::ReplyMessage || least.arguments().isEmpty())
        return false;
    bool ok = false;
    const int minNice = least.arguments().constFirst().value<QDBusVariant>().variant().toInt(&ok);
    if (!ok)
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("MakeThreadHighPriority"));
    // The larger number wins: -19 against a least level of -15 sends -15, while -10 goes out
    // unchanged.
    call << static_cast<qulonglong>(tid) << std::max(nice, minNice);
    return bus.call(call, QDBus::Block, m_replyWaitMs).type() == QDBusMessage::ReplyMessage;
}

} // namespace media
