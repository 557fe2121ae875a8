// Two starts of the player on one private session bus: each start is a connection of its own, as two processes
// would be, and the first one's object is the real service over a fake player.
#include "MprisTestSupport.h"

#include "app/SingleInstance.h"
#include "mpris/MprisService.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDir>
#include <gtest/gtest.h>

namespace {

using startup::StartRole;

// A running player of another version: MPRIS's Raise, and no raise that carries a token.
class MprisOnlyRoot final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
public:
    explicit MprisOnlyRoot(QObject* player) : QDBusAbstractAdaptor(player) {}
    int raised = 0;

public slots:
    void Raise() { ++raised; }
};

// A running player of another version that takes one name a call.
class OpenUriOnlyPlayer final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
public:
    explicit OpenUriOnlyPlayer(QObject* player) : QDBusAbstractAdaptor(player) {}
    QStringList opened;

public slots:
    void OpenUri(const QString& Uri) { opened << Uri; }
};

TEST(SingleInstance, ALaterStartHandsItsArgumentToTheRunningPlayer)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    QString firstName;
    {
        QDBusConnection first = bus.connection("first");
        firstName = first.name();
        FakeMprisTarget running;
        mpris::Service service;
        service.setTarget(&running);
        ASSERT_TRUE(service.exportOn(first));
        EXPECT_EQ(startup::claimPlayerName(first, {"/music/first.mp3"}), StartRole::Owner);
        EXPECT_EQ(running.log, QStringList{}); // its own argument is opened by its own start-up

        struct Case {
            QStringList argument;
            QString activationToken;
            QString reaches;
        };
        const Case cases[] = {
            {{"/music/a b.mp3"}, "", "open /music/a b.mp3"},
            // A multi-selection goes in one call, so the player opens it as one.
            {{"/music/a.mp3", "b.mp3"}, "", "open /music/a.mp3 + " + QDir::currentPath() + "/b.mp3"},
            {{"/música/été#1.m3u"}, "", "open /música/été#1.m3u"},
            {{"lists/../Rock.m3l"}, "", "open " + QDir::currentPath() + "/Rock.m3l"}, // made absolute where typed
            {{}, "", "raise"},
            // The token the desktop gave the later start lets the running window take the focus on Wayland.
            {{}, "kwin-1234_TIME5", "raise kwin-1234_TIME5"},
        };
        for (const Case& c : cases) {
            QDBusConnection later = bus.connection("later");
            running.log.clear();
            EXPECT_EQ(startup::claimPlayerName(later, c.argument, c.activationToken), StartRole::HandedOver)
                << c.argument.join(' ').toStdString();
            EXPECT_EQ(running.log, QStringList{c.reaches}) << c.argument.join(' ').toStdString();
        }
    }
    // Once the running player has gone (its connection's last user with it), the next start is the player.
    QDBusConnection::disconnectFromBus(firstName);
    QDBusConnection next = bus.connection("next");
    ASSERT_TRUE(waitUntil([&] { return !next.interface()->isServiceRegistered(mpris::kServiceName).value(); }));
    EXPECT_EQ(startup::claimPlayerName(next, {"/music/b.mp3"}), StartRole::Owner);
}

TEST(SingleInstance, APlayerWithoutTheCallForSeveralNamesIsSentEachInTurn)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection older = bus.connection("older");
    QObject player;
    auto* adaptor = new OpenUriOnlyPlayer(&player);
    ASSERT_TRUE(older.registerObject(mpris::kObjectPath, &player, QDBusConnection::ExportAdaptors));
    ASSERT_TRUE(older.registerService(mpris::kServiceName));
    QDBusConnection later = bus.connection("later");
    EXPECT_EQ(startup::claimPlayerName(later, {"/music/a.mp3", "/music/b.mp3"}), StartRole::HandedOver);
    EXPECT_EQ(adaptor->opened, (QStringList{"file:///music/a.mp3", "file:///music/b.mp3"}));
}

TEST(SingleInstance, APlayerWithoutTheTokenCarryingRaiseIsRaisedTheMprisWay)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection older = bus.connection("older");
    QObject player;
    auto* root = new MprisOnlyRoot(&player);
    ASSERT_TRUE(older.registerObject(mpris::kObjectPath, &player, QDBusConnection::ExportAdaptors));
    ASSERT_TRUE(older.registerService(mpris::kServiceName));
    QDBusConnection later = bus.connection("later");
    EXPECT_EQ(startup::claimPlayerName(later, {}, "token-9"), StartRole::HandedOver);
    EXPECT_EQ(root->raised, 1);
}

TEST(SingleInstance, WithoutASessionBusOrAnAnswerAStartRunsAlone)
{
    EXPECT_EQ(startup::claimPlayerName(QDBusConnection(QStringLiteral("never connected")), {"/music/a.mp3"}),
              StartRole::Alone);

    // The name is held by a process that does not answer for the player.
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection squatter = bus.connection("squatter");
    ASSERT_TRUE(squatter.registerService(mpris::kServiceName));
    QDBusConnection later = bus.connection("later");
    EXPECT_EQ(startup::claimPlayerName(later, {"/music/a.mp3"}), StartRole::Unanswered);
}

TEST(SingleInstance, AnArgumentIsMadeAbsoluteAgainstTheFolderItWasGivenIn)
{
    struct Case {
        const char* argument;
        const char* folder;
        const char* absolute;
    };
    const Case cases[] = {
        {"/music/a.mp3", "/home/u", "/music/a.mp3"},
        {"C:\\Music\\a.mp3", "/home/u", "C:\\Music\\a.mp3"}, // a drive letter counts as a full path
        {"a.mp3", "/home/u", "/home/u/a.mp3"},
        {"../lists/b.m3u", "/home/u/music", "/home/u/lists/b.m3u"},
        {"Album/", "/", "/Album"},
        {"", "/home/u", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(startup::absoluteArgument(c.argument, c.folder), QString::fromUtf8(c.absolute)) << c.argument;
}

} // namespace

#include "SingleInstanceTest.moc"
