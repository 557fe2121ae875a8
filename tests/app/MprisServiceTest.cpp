// The player's object on a private session bus, called by a client on a connection of its own as a desktop's
// sound menu would, over a fake player.
#include "MprisTestSupport.h"

#include "files/FileNames.h"
#include "mpris/MprisService.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <limits>

namespace {

using mpris::PlaybackStatus;

const QString kRoot = mpris::kRootInterface;
const QString kPlayer = mpris::kPlayerInterface;

class MprisServiceTest : public ::testing::Test {
protected:
    PrivateBus bus;
    QDBusConnection server = bus.connection("server");
    QDBusConnection client = bus.connection("client");
    FakeMprisTarget target;
    mpris::Service service;

    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning());
        ASSERT_TRUE(service.exportOn(server));
        ASSERT_TRUE(server.registerService(mpris::kServiceName));
        service.setTarget(&target);
    }

    // Calls a Player method and returns the commands it reached the target with.
    QStringList command(const QString& method, const QVariantList& arguments = {})
    {
        target.log.clear();
        const QDBusMessage reply = callPlayer(client, kPlayer, method, arguments);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << method.toStdString() << ": " << reply.errorMessage().toStdString();
        return target.log;
    }

    QDBusObjectPath trackId()
    {
        return unwrapMap(getProperty(client, kPlayer, "Metadata"))["mpris:trackid"].value<QDBusObjectPath>();
    }

    // Lets the service announce what changed, then makes sure every signal sent before has arrived: the reply
    // to a call comes after them.
    void settle()
    {
        QCoreApplication::processEvents();
        getProperty(client, kPlayer, "PlaybackStatus");
        QCoreApplication::processEvents();
    }
};

TEST_F(MprisServiceTest, RootInterfaceNamesThePlayerAndPassesOnRaiseAndQuit)
{
    const QVariantMap root = getAllProperties(client, kRoot);
    EXPECT_EQ(root["Identity"].toString(), "Quorvane");
    EXPECT_EQ(root["CanQuit"], true);
    EXPECT_EQ(root["CanRaise"], true);
    EXPECT_EQ(root["HasTrackList"], false);
    EXPECT_EQ(root["SupportedUriSchemes"].toStringList(), QStringList{"file"});

    // The desktop entry named is the program's, and OpenUri is offered for what that entry opens, and for
    // folders, which the entry leaves out so as never to become their default handler.
    const QString desktopFile =
        QStringLiteral(QUORVANE_SOURCE_DIR "/resources/%1.desktop.in").arg(root["DesktopEntry"].toString());
    ASSERT_TRUE(QFile::exists(desktopFile)) << desktopFile.toStdString();
    QFile file(desktopFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString mimeLine =
        QRegularExpression("^MimeType=(.*)$", QRegularExpression::MultilineOption).match(file.readAll()).captured(1);
    QStringList offered = mimeLine.split(';', Qt::SkipEmptyParts) + QStringList{"inode/directory"};
    QStringList supported = root["SupportedMimeTypes"].toStringList();
    offered.sort();
    supported.sort();
    EXPECT_EQ(supported, offered);

    target.log.clear();
    EXPECT_EQ(callPlayer(client, kRoot, "Raise").type(), QDBusMessage::ReplyMessage);
    // Quit is answered, and the target asked to end the program after that.
    EXPECT_EQ(callPlayer(client, kRoot, "Quit").type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(waitUntil([&] {
        return target.log == QStringList{"raise", "quit"};
    })) << target.log.join(',').toStdString();
}

TEST_F(MprisServiceTest, TransportCommandsActOnlyWhereTheyApply)
{
    struct Case {
        PlaybackStatus status;
        const char* method;
        QStringList reaches;
    };
    const Case cases[] = {
        {PlaybackStatus::Stopped, "Play", {"play"}},      {PlaybackStatus::Playing, "Play", {}},
        {PlaybackStatus::Paused, "Play", {"play"}},       {PlaybackStatus::Stopped, "Pause", {}},
        {PlaybackStatus::Playing, "Pause", {"pause"}},    {PlaybackStatus::Paused, "Pause", {}},
        {PlaybackStatus::Stopped, "PlayPause", {"play"}}, {PlaybackStatus::Playing, "PlayPause", {"pause"}},
        {PlaybackStatus::Paused, "PlayPause", {"play"}},  {PlaybackStatus::Stopped, "Stop", {}},
        {PlaybackStatus::Playing, "Stop", {"stop"}},      {PlaybackStatus::Paused, "Stop", {"stop"}},
        {PlaybackStatus::Stopped, "Next", {"next"}},      {PlaybackStatus::Playing, "Previous", {"previous"}},
    };
    for (const Case& c : cases) {
        target.statusValue = c.status;
        EXPECT_EQ(command(c.method), c.reaches) << c.method << " in status " << static_cast<int>(c.status);
    }
}

TEST_F(MprisServiceTest, SeekAndSetPositionStayWithinTheTrack)
{
    target.statusValue = PlaybackStatus::Playing;
    target.track = mpris::CurrentTrack{2, "/music/b.mp3", 100.0};
    target.positionSeconds = 10.0;
    const QDBusObjectPath current = trackId();
    const QDBusObjectPath other("/org/quorvane/track/elsewhere");
    BusSignalRecorder recorder(client);

    struct Case {
        const char* method;
        QVariantList arguments;
        QStringList reaches;
    };
    const Case cases[] = {
        {"Seek", {qlonglong(5'000'000)}, {"seek 15"}},
        {"Seek", {qlonglong(-20'000'000)}, {"seek 0"}},  // before the start: the start
        {"Seek", {qlonglong(90'000'000)}, {"seek 100"}}, // the very end is still within
        {"Seek", {qlonglong(95'000'000)}, {"next"}},     // past the end: the next track
        // Offsets at the ends of the 64-bit range: the sum with the position must not wrap around.
        {"Seek", {std::numeric_limits<qlonglong>::max()}, {"next"}},
        {"Seek", {std::numeric_limits<qlonglong>::min()}, {"seek 0"}},
        {"SetPosition", {QVariant::fromValue(current), qlonglong(30'000'000)}, {"seek 30"}},
        {"SetPosition", {QVariant::fromValue(other), qlonglong(30'000'000)}, {}},
        {"SetPosition", {QVariant::fromValue(current), qlonglong(-1)}, {}},
        {"SetPosition", {QVariant::fromValue(current), qlonglong(100'000'001)}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(command(c.method, c.arguments), c.reaches) << c.method << " " << c.arguments.last().toLongLong();
    settle();
    EXPECT_EQ(recorder.seeked, (std::vector<qlonglong>{15'000'000, 0, 100'000'000, 0, 30'000'000}));

    // A stopped track is not seekable.
    target.statusValue = PlaybackStatus::Stopped;
    EXPECT_EQ(getProperty(client, kPlayer, "CanSeek"), false);
    EXPECT_EQ(command("Seek", {qlonglong(1'000'000)}), QStringList{});
    EXPECT_EQ(command("SetPosition", {QVariant::fromValue(current), qlonglong(1'000'000)}), QStringList{});
}

TEST_F(MprisServiceTest, OpenUriTakesLocalFilesOnly)
{
    struct Case {
        const char* uri;
        const char* path;
    };
    const Case cases[] = {
        {"file:///music/a%20b.mp3", "/music/a b.mp3"},
        {"file://localhost/lists/Rock.m3u", "/lists/Rock.m3u"},
        {"file://LOCALHOST/lists/Rock.m3u", "/lists/Rock.m3u"},
        {"file:///m%C3%BAsica/%C3%A9t%C3%A9.mp3", "/música/été.mp3"},
        {"/lists/Mine.m3l", "/lists/Mine.m3l"}, // a plain path, as a script may send it
    };
    for (const Case& c : cases)
        EXPECT_EQ(command("OpenUri", {QString::fromUtf8(c.uri)}), QStringList{"open " + QString::fromUtf8(c.path)})
            << c.uri;
    // An escape that is no UTF-8 is a byte of the file's name.
    EXPECT_EQ(command("OpenUri", {"file:///m/caf%E9.mp3"}), QStringList{"open " + filenames::decode("/m/caf\xE9.mp3")});

    // This machine by its own name.
    const QString here = QSysInfo::machineHostName();
    if (!here.isEmpty() && here != "otherhost")
        EXPECT_EQ(command("OpenUri", {"file://" + here + "/music/a.mp3"}), QStringList{"open /music/a.mp3"});

    // Another machine's file is not the local file of the same path.
    for (const char* uri : {"http://example.org/a.mp3", "relative/a.mp3", "", "file://otherhost/music/a.mp3"}) {
        target.log.clear();
        const QDBusMessage reply = callPlayer(client, kPlayer, "OpenUri", {QString::fromUtf8(uri)});
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << uri;
        EXPECT_EQ(reply.errorName(), "org.freedesktop.DBus.Error.NotSupported") << uri;
        EXPECT_EQ(target.log, QStringList{}) << uri;
    }
}

// Several names of one start arrive as one open; one that is not a local file refuses them all.
TEST_F(MprisServiceTest, OpenUrisOpensSeveralLocalFilesAsOne)
{
    const auto openUris = [this](const QStringList& uris) {
        target.log.clear();
        return callPlayer(client, mpris::kWindowInterface, "OpenUris", {uris});
    };
    EXPECT_EQ(openUris({"file:///music/a%20b.mp3", "/lists/Mine.m3l"}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(target.log, QStringList{"open /music/a b.mp3 + /lists/Mine.m3l"});
    const QDBusMessage refused = openUris({"file:///music/a.mp3", "http://example.org/b.mp3"});
    EXPECT_EQ(refused.errorName(), "org.freedesktop.DBus.Error.NotSupported");
    EXPECT_EQ(target.log, QStringList{});
}

TEST_F(MprisServiceTest, PlayerPropertiesShowTheTargetsState)
{
    target.track = mpris::CurrentTrack{1, "/music/a.mp3", 2.5};
    target.positionSeconds = 1.25;
    target.rateValue = 1.5;
    target.volumeValue = 0.75;
    target.canGoPreviousValue = true;
    struct Case {
        PlaybackStatus status;
        const char* text;
        bool canSeek;
    };
    for (const Case& c : {Case{PlaybackStatus::Playing, "Playing", true}, Case{PlaybackStatus::Paused, "Paused", true},
                          Case{PlaybackStatus::Stopped, "Stopped", false}}) {
        target.statusValue = c.status;
        const QVariantMap player = getAllProperties(client, kPlayer);
        EXPECT_EQ(player["PlaybackStatus"].toString(), c.text);
        EXPECT_EQ(player["CanSeek"], c.canSeek) << c.text;
        EXPECT_EQ(player["Position"], qlonglong(1'250'000));
        EXPECT_EQ(player["Rate"], 1.5);
        EXPECT_EQ(player["MinimumRate"], 0.01);
        EXPECT_EQ(player["MaximumRate"], 1.99);
        EXPECT_EQ(player["Volume"], 0.75);
        for (const char* can : {"CanPlay", "CanPause", "CanGoNext", "CanGoPrevious", "CanControl"})
            EXPECT_EQ(player[can], true) << can;
    }

    // An empty list offers nothing but keeps CanControl, which never changes.
    target.canPlayValue = false;
    target.canGoPreviousValue = false;
    const QVariantMap empty = getAllProperties(client, kPlayer);
    for (const char* can : {"CanPlay", "CanPause", "CanGoNext", "CanGoPrevious"})
        EXPECT_EQ(empty[can], false) << can;
    EXPECT_EQ(empty["CanControl"], true);

    // Without a target: stopped, nothing current, every command ignored.
    service.setTarget(nullptr);
    const QVariantMap none = getAllProperties(client, kPlayer);
    EXPECT_EQ(none["PlaybackStatus"].toString(), "Stopped");
    EXPECT_EQ(none["CanPlay"], false);
    EXPECT_EQ(unwrapMap(none["Metadata"]),
              (QVariantMap{{"mpris:trackid",
                            QVariant::fromValue(QDBusObjectPath("/org/mpris/MediaPlayer2/TrackList/NoTrack"))}}));
    for (const char* method : {"Play", "PlayPause", "Next", "Previous"})
        EXPECT_EQ(command(method), QStringList{}) << method;
}

TEST_F(MprisServiceTest, MetadataDescribesTheCurrentTrack)
{
    const QString tagged = QStringLiteral(QUORVANE_FIXTURES "/id3pic.mp3");  // lame's tags: Title, Artist
    const QString untagged = QStringLiteral(QUORVANE_FIXTURES "/pcm16.wav"); // no tags: the file name
    ASSERT_TRUE(QFile::exists(tagged) && QFile::exists(untagged));

    target.track = mpris::CurrentTrack{3, tagged, 3.0001};
    QVariantMap meta = unwrapMap(getProperty(client, kPlayer, "Metadata"));
    const QVariant firstId = meta.take("mpris:trackid");
    EXPECT_TRUE(firstId.value<QDBusObjectPath>().path().startsWith("/org/quorvane/track/"));
    EXPECT_EQ(meta, (QVariantMap{{"xesam:title", "Title"},
                                 {"xesam:artist", QStringList{"Artist"}},
                                 {"xesam:url", "file://" QUORVANE_FIXTURES "/id3pic.mp3"},
                                 {"mpris:length", qlonglong(3'000'100)}}));

    // A length that arrives later is the same track.
    target.track->lengthSeconds = 3.5;
    EXPECT_EQ(trackId().path(), firstId.value<QDBusObjectPath>().path());

    target.track = mpris::CurrentTrack{4, untagged, 0.0};
    meta = unwrapMap(getProperty(client, kPlayer, "Metadata"));
    EXPECT_NE(meta.take("mpris:trackid").value<QDBusObjectPath>().path(), firstId.value<QDBusObjectPath>().path());
    EXPECT_EQ(meta, (QVariantMap{{"xesam:title", "pcm16.wav"},
                                 {"xesam:url", "file://" QUORVANE_FIXTURES "/pcm16.wav"}})); // no length yet

    // A path with blanks and non-ASCII letters is a URL's encoded text.
    target.track = mpris::CurrentTrack{1, "/my music/été.mp3", 1.0};
    meta = unwrapMap(getProperty(client, kPlayer, "Metadata"));
    EXPECT_EQ(meta["xesam:url"].toString(), "file:///my%20music/%C3%A9t%C3%A9.mp3");
    EXPECT_EQ(meta["xesam:title"].toString(), "été.mp3");

    // A name that is not UTF-8: its bytes in the URL; the title is valid text, each such byte shown as U+FFFD.
    target.track = mpris::CurrentTrack{1, filenames::decode("/m/caf\xE9.mp3"), 1.0};
    meta = unwrapMap(getProperty(client, kPlayer, "Metadata"));
    EXPECT_EQ(meta["xesam:url"].toString(), "file:///m/caf%E9.mp3");
    EXPECT_EQ(meta["xesam:title"].toString(), QString::fromUtf8("caf\uFFFD.mp3"));
}

// The picture is asked for once per file that becomes current, and shown only when there is one.
TEST_F(MprisServiceTest, MetadataCarriesTheTracksPictureWhenThereIsOne)
{
    QStringList asked;
    service.setArtFinder([&asked](const QString& track) {
        asked.append(track);
        return track.endsWith(".mp3") ? "file:///covers" + track + ".jpg" : QString();
    });
    target.track = mpris::CurrentTrack{1, "/m/a.mp3", 1.0};
    EXPECT_EQ(unwrapMap(getProperty(client, kPlayer, "Metadata"))["mpris:artUrl"].toString(),
              "file:///covers/m/a.mp3.jpg");
    target.track->entry = 2; // the same file at another entry
    EXPECT_EQ(unwrapMap(getProperty(client, kPlayer, "Metadata"))["mpris:artUrl"].toString(),
              "file:///covers/m/a.mp3.jpg");
    target.track = mpris::CurrentTrack{3, "/m/b.wav", 1.0};
    EXPECT_FALSE(unwrapMap(getProperty(client, kPlayer, "Metadata")).contains("mpris:artUrl"));
    EXPECT_EQ(asked, (QStringList{"/m/a.mp3", "/m/b.wav"}));
}

TEST_F(MprisServiceTest, WritingRateAndVolumeIsHeldToTheirRanges)
{
    target.statusValue = PlaybackStatus::Playing;
    struct Case {
        const char* property;
        double value;
        QStringList reaches;
    };
    const Case cases[] = {
        {"Rate", 1.5, {"rate 1.5"}},
        {"Rate", 5.0, {"rate 1.99"}},
        {"Rate", 0.001, {"rate 0.01"}},
        {"Rate", 0.0, {"pause"}},
        {"Rate", -1.0, {}},
        {"Volume", 0.5, {"volume 0.5"}},
        {"Volume", 2.0, {"volume 1"}},
        {"Volume", -0.5, {"volume 0"}},
    };
    for (const Case& c : cases) {
        target.log.clear();
        const QDBusMessage reply = setProperty(client, kPlayer, c.property, c.value);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        EXPECT_EQ(target.log, c.reaches) << c.property << " " << c.value;
    }
    EXPECT_EQ(setProperty(client, kPlayer, "PlaybackStatus", QString("Playing")).type(), QDBusMessage::ErrorMessage);
}

TEST_F(MprisServiceTest, ChangesAreAnnouncedOnceWithTheValuesThatChanged)
{
    BusSignalRecorder recorder(client);
    settle();
    recorder.propertiesChanged.clear();

    // Several reports in one pass of the event loop make one announcement, of what differs.
    target.statusValue = PlaybackStatus::Playing;
    target.track = mpris::CurrentTrack{1, QStringLiteral(QUORVANE_FIXTURES "/pcm16.wav"), 3.0};
    target.positionSeconds = 2.0;
    emit target.changed();
    emit target.changed();
    settle();
    ASSERT_EQ(recorder.propertiesChanged.size(), 1u);
    QVariantMap changed = recorder.propertiesChanged.front();
    EXPECT_EQ(changed.keys(), (QStringList{"CanSeek", "Metadata", "PlaybackStatus"}));
    EXPECT_EQ(changed["PlaybackStatus"].toString(), "Playing");
    EXPECT_EQ(unwrapMap(changed["Metadata"])["xesam:title"].toString(), "pcm16.wav");

    // The position moving is no change to announce; a report without a change announces nothing.
    target.positionSeconds = 3.0;
    emit target.changed();
    settle();
    EXPECT_EQ(recorder.propertiesChanged.size(), 1u);

    // A rate written over the bus is announced with the value the player took.
    target.rateValue = 1.23;
    setProperty(client, kPlayer, "Rate", 1.234);
    settle();
    ASSERT_EQ(recorder.propertiesChanged.size(), 2u);
    EXPECT_EQ(recorder.propertiesChanged.back(), (QVariantMap{{"Rate", 1.23}}));

    // A target that goes away leaves a stopped player with nothing current.
    {
        FakeMprisTarget gone;
        service.setTarget(&gone);
    }
    settle();
    ASSERT_EQ(recorder.propertiesChanged.size(), 3u);
    changed = recorder.propertiesChanged.back();
    EXPECT_EQ(changed["PlaybackStatus"].toString(), "Stopped");
    EXPECT_EQ(changed["Rate"], 1.0);
    EXPECT_EQ(unwrapMap(changed["Metadata"]).keys(), QStringList{"mpris:trackid"});
}

} // namespace
