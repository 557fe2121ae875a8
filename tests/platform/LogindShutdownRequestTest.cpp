// The power-off request against a logind of the test's own on a private bus: what is sent, and which
// answers count as a refusal (the computer stays on) and which do not (the machine may be going down).
#include "platform/LogindShutdownRequest.h"

#include "common/PrivateBus.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QThread>
#include <gtest/gtest.h>

namespace {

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
