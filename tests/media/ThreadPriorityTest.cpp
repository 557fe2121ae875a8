// Raising a thread that feeds the sound device, against a RealtimeKit of the test's own on a private bus: the
// request names the thread and a level RealtimeKit accepts, and a refusal or a missing service leaves the thread
// as it was.
#include "media/ThreadPriority.h"

#include "common/PrivateBus.h"

#include <QDBusContext>
#include <QDBusMessage>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

// RealtimeKit's MinNiceLevel and MakeThreadHighPriority. It lives on a thread of its own, since the request
// blocks the thread that makes it.
class FakeRealtimeKit : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.RealtimeKit1")
    Q_PROPERTY(int MinNiceLevel READ minNiceLevel)
public:
    bool refuse = false;
    QList<QVariant> asked; // the arguments of the last MakeThreadHighPriority
    int minNiceLevel() const { return -15; }

public slots:
    void MakeThreadHighPriority(qulonglong thread, int priority)
    {
        Q_UNUSED(thread);
        Q_UNUSED(priority);
        asked = message().arguments();
        if (refuse)
            sendErrorReply("org.freedesktop.DBus.Error.AccessDenied", "Operation not permitted");
    }
};

// The calling thread's nice level.
int ownNice()
{
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
}

struct Fixture {
    PrivateBus bus;
    QThread serviceThread;
    FakeRealtimeKit rtkit;

    // With RealtimeKit on the bus when `onBus`; the service answers on its own thread from here on.
    bool start(bool onBus)
    {
        if (!bus.isRunning())
            return false;
        rtkit.moveToThread(&serviceThread);
        serviceThread.start();
        QDBusConnection service = bus.connect("rtkit");
        return !onBus ||
               (service.registerObject("/org/freedesktop/RealtimeKit1", &rtkit,
                                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties) &&
                service.registerService("org.freedesktop.RealtimeKit1"));
    }
    ~Fixture()
    {
        serviceThread.quit();
        serviceThread.wait();
    }
};

TEST(ThreadPriority, AsksRealtimeKitForTheThreadAtALevelItGrants)
{
    struct Case {
        const char* name;
        bool onBus;
        bool refuse;
        int wanted;
        bool raised;
        int askedLevel; // 0: nothing asked
    };
    const Case cases[] = {
        {"a level RealtimeKit grants", true, false, -11, true, -11},
        {"above its least nice level: clamped to it", true, false, -20, true, -15},
        {"refused", true, true, -11, false, -11},
        {"no RealtimeKit on the bus", false, false, -11, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        ASSERT_TRUE(f.start(c.onBus)) << "dbus-daemon did not start (Debian package dbus)";
        f.rtkit.refuse = c.refuse;
        const QDBusConnection program = f.bus.connect("program");
        media::ThreadPriority priority([&] { return program; }, 2000);
        EXPECT_EQ(priority.askRealtimeKit(4242, c.wanted), c.raised);
        f.serviceThread.quit();
        f.serviceThread.wait();
        if (c.askedLevel == 0)
            EXPECT_TRUE(f.rtkit.asked.isEmpty());
        else
            EXPECT_EQ(f.rtkit.asked, (QList<QVariant>{qulonglong{4242}, c.askedLevel}));
    }
}

// Directly when the thread's limits allow it (root, CAP_SYS_NICE, RLIMIT_NICE), through RealtimeKit otherwise;
// either way for the calling thread only.
TEST(ThreadPriority, RaisesTheCallingThreadOnly)
{
    Fixture f;
    ASSERT_TRUE(f.start(true)) << "dbus-daemon did not start (Debian package dbus)";
    const QDBusConnection program = f.bus.connect("program");
    media::ThreadPriority priority([&] { return program; }, 2000);
    const int mainBefore = ownNice();
    int niceAfter = 0;
    pid_t tid = 0;
    bool raised = false;
    std::thread([&] {
        tid = ::gettid();
        raised = priority.raiseCurrentThread(-5);
        niceAfter = ownNice();
    }).join();
    f.serviceThread.quit();
    f.serviceThread.wait();
    EXPECT_TRUE(raised);
    const bool direct = niceAfter == -5;
    if (direct)
        EXPECT_TRUE(f.rtkit.asked.isEmpty()) << "RealtimeKit asked although the thread could raise itself";
    else
        EXPECT_EQ(f.rtkit.asked, (QList<QVariant>{qulonglong(tid), -5}));
    EXPECT_EQ(ownNice(), mainBefore) << "another thread was raised with it";
}

} // namespace

#include "ThreadPriorityTest.moc"
