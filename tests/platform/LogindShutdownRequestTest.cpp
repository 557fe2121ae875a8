// The power-off request against a logind of the test's own on a private bus: what is sent, and which
// answers count as a refusal (the computer stays on) and which do not (the machine may be going down).
#include "platform/LogindShutdownRequest.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A bus daemon of the test's own, a child process ended with the object.
class PrivateBus {
public:
    PrivateBus()
    {
        m_daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (!m_daemon.waitForStarted(5000))
            return;
        const QDeadlineTimer deadline(5000);
        while (!m_daemon.canReadLine() && !deadline.hasExpired())
            m_daemon.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        for (const QString& name : m_names)
            QDBusConnection::disconnectFromBus(name);
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000))
            m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
    bool isRunning() const { return !m_address.isEmpty(); }
    QDBusConnection connect(const QString& name)
    {
        m_names << name;
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_names;
};

enum class Answer { Reply, Error, Silence };

// logind's Manager with PowerOff only. It lives on a thread of its own, since the request blocks the
// thread that makes it.
class FakeLogind : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    Answer answer = Answer::Reply;
    QList<QVariant> arguments;
    bool interactive = false;

public slots:
    void PowerOff(bool interactiveArgument)
    {
        arguments = message().arguments();
        interactive = message().isInteractiveAuthorizationAllowed();
        Q_UNUSED(interactiveArgument);
        if (answer == Answer::Error)
            sendErrorReply("org.freedesktop.DBus.Error.AccessDenied", "Access denied");
        else if (answer == Answer::Silence)
            setDelayedReply(true); // and never answer
    }
};

struct Case {
    const char* name;
    Answer answer;
    bool logindOnBus;
    bool refused;
    const char* reasonPart;
};

TEST(LogindShutdownRequest, SendsPowerOffAndTellsARefusalFromNoAnswer)
{
    const Case cases[] = {
        {"logind takes it", Answer::Reply, true, false, ""},
        {"logind says no", Answer::Error, true, true, "Access denied"},
        {"no answer within the wait", Answer::Silence, true, false, ""},
        {"no logind on the bus", Answer::Reply, false, true, "org.freedesktop.login1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateBus bus;
        ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start (Debian package dbus)";
        QThread logindThread;
        FakeLogind logind;
        logind.answer = c.answer;
        logind.moveToThread(&logindThread);
        logindThread.start();
        QDBusConnection logindBus = bus.connect(QStringLiteral("logind-%1").arg(c.name));
        if (c.logindOnBus) {
            ASSERT_TRUE(logindBus.registerObject("/org/freedesktop/login1", &logind, QDBusConnection::ExportAllSlots));
            ASSERT_TRUE(logindBus.registerService("org.freedesktop.login1"));
        }

        LogindShutdownRequest request(bus.connect(QStringLiteral("program-%1").arg(c.name)), 300);
        request.requestPowerOff();
        logindThread.quit();
        logindThread.wait();

        EXPECT_EQ(!request.refusal().isEmpty(), c.refused) << request.refusal().toStdString();
        EXPECT_TRUE(request.refusal().contains(c.reasonPart)) << request.refusal().toStdString();
        if (c.logindOnBus) {
            EXPECT_EQ(logind.arguments, QList<QVariant>{true});
            EXPECT_TRUE(logind.interactive) << "polkit may ask the user";
        }
    }
}

TEST(LogindShutdownRequest, WithoutABusTheRequestIsRefused)
{
    LogindShutdownRequest request(QDBusConnection(QStringLiteral("never connected")));
    request.requestPowerOff();
    EXPECT_FALSE(request.refusal().isEmpty());
}

} // namespace

#include "LogindShutdownRequestTest.moc"
