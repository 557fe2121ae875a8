/*
 * Lets a test talk to the player's D-Bus object over a bus of its own. A test builds the bus,
 * takes connections from it and hands them to the property helpers, which go through callPlayer
 * and so through waitUntil, where events are dispatched. Failures are reported to gtest without
 * throwing, so a helper still returns and its caller goes on with an empty or error result.
 */
#include "MprisTestSupport.h"

#include "mpris/MprisService.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>

// A failed start leaves m_address empty, and isRunning() then returns false; the test itself is
// not stopped.
PrivateBus::PrivateBus()
{
    // --nofork keeps the daemon this object's child, so it is ended by its own process and nothing else; it is
    // ended with this process too, when the test time bound ends it.
    m_daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(5000)) {
        ADD_FAILURE() << "dbus-daemon did not start (Debian package dbus)";
        return;
    }
    QDeadlineTimer deadline(5000);
    // waitForReadyRead can return with only part of the line, so the loop goes on until a newline
    // has arrived. All rounds share the one five-second deadline.
    while (!m_daemon.canReadLine() && !deadline.hasExpired())
        m_daemon.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (m_address.isEmpty())
        ADD_FAILURE() << "dbus-daemon printed no address";
}

PrivateBus::~PrivateBus()
{
    for (const QString& name : m_connections)
        QDBusConnection::disconnectFromBus(name);
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    // Asks with SIGTERM first; kill() follows only if the daemon is still there after five
    // seconds.
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(5000)) {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
}

QDBusConnection PrivateBus::connection(const QString& name)
{
    // Unique across the tests of this process: a name Qt still knows would hand back the old connection.
    static int serial = 0;
    // Asking twice for "a" gives "a-1" and then, say, "a-2"; the list keeps these full names
    // because disconnectFromBus needs them.
    const QString unique = QStringLiteral("%1-%2").arg(name).arg(++serial);
    m_connections << unique;
    return QDBusConnection::connectToBus(m_address, unique);
}

QDBusMessage callPlayer(const QDBusConnection& bus, const QString& interface, const QString& method,
                        const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(mpris::kServiceName, mpris::kObjectPath, interface, method);
    call.setArguments(arguments);
    // The call's own 5000 ms limit lies inside the 6000 ms wait, so a silent service normally ends
    // as an error reply. An error counts as finished too and is left to the caller to judge.
    QDBusPendingCallWatcher watcher(bus.asyncCall(call, 5000));
    EXPECT_TRUE(waitUntil([&] { return watcher.isFinished(); }, 6000)) << method.toStdString() << ": no answer";
    return watcher.reply();
}

QVariant getProperty(const QDBusConnection& bus, const QString& interface, const QString& name)
{
    const QDBusMessage reply =
        callPlayer(bus, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {interface, name});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        ADD_FAILURE() << "Get " << name.toStdString() << ": " << reply.errorMessage().toStdString();
        return {};
    }
    // Get answers with a D-Bus variant, so the value sits one layer down, inside the QDBusVariant.
    return reply.arguments().first().value<QDBusVariant>().variant();
}

QVariantMap getAllProperties(const QDBusConnection& bus, const QString& interface)
{
    const QDBusMessage reply =
        callPlayer(bus, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"), {interface});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        ADD_FAILURE() << "GetAll: " << reply.errorMessage().toStdString();
        return {};
    }
    return unwrapMap(reply.arguments().first());
}

QDBusMessage setProperty(const QDBusConnection& bus, const QString& interface, const QString& name,
                         const QVariant& value)
{
    // Set takes its value as a variant. Without the QDBusVariant a double would go out as a plain
    // double and the signature would not be the "ssv" that Set expects.
    return callPlayer(bus, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                      {interface, name, QVariant::fromValue(QDBusVariant(value))});
}

QVariantMap unwrapMap(const QVariant& value)
{
    // Qt delivers a{sv} inside a variant still marshalled, as a QDBusArgument; toMap() alone would
    // give an empty map for it.
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

bool waitUntil(const std::function<bool()>& condition, int milliseconds)
{
    // Not a nested QEventLoop: an earlier test that asked the application to exit makes those return at once.
    // The timer wakes each wait, so a condition that no event announces is still seen.
    const QDeadlineTimer deadline(milliseconds);
    QTimer wake;
    wake.start(10);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // bound of 0.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

BusSignalRecorder::BusSignalRecorder(QDBusConnection bus)
{
    // The empty service name matches any sender; path, interface and signal name do the selecting.
    bus.connect(QString(), mpris::kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("PropertiesChanged"), this, SLOT(onPropertiesChanged(QDBusMessage)));
    bus.connect(QString(), mpris::kObjectPath, mpris::kPlayerInterface, QStringLiteral("Seeked"), this,
                SLOT(onSeeked(qlonglong)));
}

void BusSignalRecorder::onPropertiesChanged(const QDBusMessage& message)
{
    const QVariantList args = message.arguments();
    // On a mismatch ASSERT_EQ leaves only this slot: nothing is recorded, and the test runs on.
    ASSERT_EQ(args.size(), 3);
    EXPECT_EQ(args.at(0).toString(), mpris::kPlayerInterface);
    QVariantMap changed = unwrapMap(args.at(1));
    propertiesChanged.push_back(changed);
}

void BusSignalRecorder::onSeeked(qlonglong position)
{
    seeked.push_back(position);
}
