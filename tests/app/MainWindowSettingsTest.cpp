// The settings and last-list files through the main window: start-up, the events that store the
// settings, and the closing path.
#include "app/settings/MainWindowSettings.h"
#include "app/MainComposition.h"
#include "app/mainwindow/MainWindow.h"
#include "app/settings/SettingsStore.h"
#include "common/Controls.h"
#include "files/TextLines.h"
#include "media/AudioMediaPlayer.h"
#include "media/MediaStrip.h"
#include "tracklist/TrackLengthReader.h"
#include "tracklist/TrackListView.h"

#include <QAbstractSlider>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

const QByteArray kFirstRun = "\r\n0\r\n0\r\n00\r\n00\r\n00\r\n01\r\n 1 \r\n 9.75 \r\n 100 \r\nFalse\r\n";

// A silent mono WAV file of `seconds` at 8000 frames a second.
QByteArray silentWav(int seconds)
{
    const quint32 dataBytes = 8000u * 2u * static_cast<quint32>(seconds);
    QByteArray wav("RIFF");
    const auto u32 = [&wav](quint32 v) {
        const quint32 le = qToLittleEndian(v);
        wav.append(reinterpret_cast<const char*>(&le), 4);
    };
    const auto u16 = [&wav](quint16 v) {
        const quint16 le = qToLittleEndian(v);
        wav.append(reinterpret_cast<const char*>(&le), 2);
    };
    u32(36 + dataBytes);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);     // PCM
    u16(1);     // mono
    u32(8000);  // frames a second
    u32(16000); // bytes a second
    u16(2);     // bytes a frame
    u16(16);    // bits a sample
    wav += "data";
    u32(dataBytes);
    wav.append(QByteArray(static_cast<qsizetype>(dataBytes), '\0'));
    return wav;
}

class MainWindowSettingsTest : public ::testing::Test {
protected:
    QTemporaryDir programFolder;
    std::mt19937 random;
    std::unique_ptr<MainComposition> main;

    QString path(const QString& name) const { return programFolder.filePath(name); }
    void put(const QString& name, const QByteArray& bytes)
    {
        ASSERT_TRUE(textlines::writeFileWhole(path(name), bytes));
    }
    QByteArray settingsBytes() const { return textlines::readFile(path("settings.ini")).value_or("(none)"); }

    MainWindow& start()
    {
        main = std::make_unique<MainComposition>(random, programFolder.path());
        main->startUp({});
        return main->window();
    }
    void closeWindow()
    {
        main->window().show();
        main->window().close();
        ASSERT_TRUE(main->isClosed());
    }
};

TEST_F(MainWindowSettingsTest, FirstRunShowsInitialValuesAndClosingWritesBothFiles)
{
    MainWindow& w = start();
    EXPECT_TRUE(control<QRadioButton>(w, "Option1(0)")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(w, "Option2(0)")->isChecked());
    EXPECT_EQ(control<QLineEdit>(w, "Text2(3)")->text() + control<QLineEdit>(w, "Text2(2)")->text() +
                  control<QLineEdit>(w, "Text2(0)")->text() + control<QLineEdit>(w, "Text2(1)")->text(),
              "01000000");
    EXPECT_TRUE(control<QCheckBox>(w, "Check4")->isChecked());
    EXPECT_EQ(control<TrackListView>(w, "ListView1")->fontSize(), 9.75);
    EXPECT_EQ(control<QSlider>(w, "Slider2")->value(), 100);
    EXPECT_FALSE(control<QAction>(w, "mnuttr")->isChecked());
    EXPECT_EQ(w.windowTitle(), "Quorvane");
    EXPECT_EQ(settingsBytes(), "(none)") << "start-up writes nothing";

    closeWindow();
    EXPECT_EQ(settingsBytes(), kFirstRun);
    EXPECT_EQ(textlines::readFile(path("lastm3l.dat")), QByteArray("Quorvane\r\n"));
}

TEST_F(MainWindowSettingsTest, AppliesEveryLineWithoutRewritingTheFileItReads)
{
    // Written by hand, so any rewrite would show: a rewrite puts blanks around line 8. A time text
    // longer than the boxes let one type is kept whole.
    const QByteArray file = "/albums/\r\n3\r\n2\r\n05\r\n10\r\n30\r\n100\r\n0\r\n12.5\r\n57\r\nTrue\r\n";
    put("settings.ini", file);
    main = std::make_unique<MainComposition>(random, programFolder.path());
    MainWindow& w = main->window();
    QSignalSpy actionClicks(control<QRadioButton>(w, "Option1(3)"), &QRadioButton::clicked);
    QSignalSpy modeClicks(control<QRadioButton>(w, "Option2(2)"), &QRadioButton::clicked);
    QSignalSpy waitClicks(control<QCheckBox>(w, "Check4"), &QCheckBox::clicked);
    QSignalSpy speedChanges(control<QSlider>(w, "Slider2"), &QSlider::valueChanged);
    main->startUp({});

    EXPECT_EQ(main->settings().albumFolder(), "/albums/");
    EXPECT_TRUE(control<QRadioButton>(w, "Option1(3)")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(w, "Option2(2)")->isChecked());
    EXPECT_EQ(control<QLineEdit>(w, "Text2(0)")->text() + control<QLineEdit>(w, "Text2(1)")->text() +
                  control<QLineEdit>(w, "Text2(2)")->text() + control<QLineEdit>(w, "Text2(3)")->text(),
              "051030100");
    EXPECT_FALSE(control<QCheckBox>(w, "Check4")->isChecked());
    EXPECT_EQ(control<TrackListView>(w, "ListView1")->fontSize(), 12.5);
    EXPECT_EQ(control<QSlider>(w, "Slider2")->value(), 57);
    EXPECT_TRUE(control<QAction>(w, "mnuttr")->isChecked());
    // The user's notifications ran (Check4's click stores the settings), yet the file is as found.
    EXPECT_EQ(actionClicks.count(), 1);
    EXPECT_EQ(modeClicks.count(), 1);
    EXPECT_EQ(waitClicks.count(), 1);
    EXPECT_EQ(speedChanges.count(), 1);
    EXPECT_EQ(settingsBytes(), file);

    closeWindow();
    EXPECT_EQ(settingsBytes(),
              QByteArray("/albums/\r\n3\r\n2\r\n05\r\n10\r\n30\r\n100\r\n 0 \r\n 12.5 \r\n 57 \r\nTrue\r\n"));
}

struct OddFile {
    const char* name;
    QByteArray file;
    QByteArray written; // the settings file after start-up and close
};

void PrintTo(const OddFile& c, std::ostream* out)
{
    *out << c.name;
}

class OddSettingsFile : public MainWindowSettingsTest, public ::testing::WithParamInterface<OddFile> {};

TEST_P(OddSettingsFile, KeepsWhatTheControlsCannotTake)
{
    put("settings.ini", GetParam().file);
    start();
    closeWindow();
    EXPECT_EQ(settingsBytes(), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OddSettingsFile,
    ::testing::Values(
        OddFile{"empty", "", kFirstRun},
        OddFile{"short", "/a/\r\n2", "/a/\r\n2\r\n0\r\n00\r\n00\r\n00\r\n01\r\n 1 \r\n 9.75 \r\n 100 \r\nFalse\r\n"},
        OddFile{"line2_is_3", "\r\n3\r\n", "\r\n3\r\n0\r\n00\r\n00\r\n00\r\n01\r\n 1 \r\n 9.75 \r\n 100 \r\nFalse\r\n"},
        OddFile{"line2_is_7", "\r\n7\r\n", kFirstRun}, OddFile{"line3_is_minus_1", "\r\n0\r\n-1\r\n", kFirstRun},
        OddFile{"line8_is_5", "\r\n0\r\n0\r\n00\r\n00\r\n00\r\n01\r\n5\r\n", kFirstRun},
        OddFile{"line8_is_grey", "\r\n0\r\n0\r\n00\r\n00\r\n00\r\n01\r\n2\r\n",
                "\r\n0\r\n0\r\n00\r\n00\r\n00\r\n01\r\n 2 \r\n 9.75 \r\n 100 \r\nFalse\r\n"},
        OddFile{"line11_lower_case", "\r\n0\r\n0\r\n00\r\n00\r\n00\r\n01\r\n 1 \r\n 9.75 \r\n 100 \r\ntrue\r\n",
                kFirstRun},
        OddFile{"huge_sizes", "\r\n0\r\n0\r\n00\r\n00\r\n00\r\n01\r\n 1 \r\n1e300\r\n1e300\r\nTrue\r\n",
                "\r\n0\r\n0\r\n00\r\n00\r\n00\r\n01\r\n 1 \r\n 72 \r\n 199 \r\nTrue\r\n"},
        OddFile{"negative_sizes", "\r\n0\r\n0\r\n00\r\n00\r\n00\r\n01\r\n 1 \r\n-8\r\n-1e999\r\nFalse\r\n",
                "\r\n0\r\n0\r\n00\r\n00\r\n00\r\n01\r\n 1 \r\n 1 \r\n 1 \r\nFalse\r\n"},
        OddFile{"lf_line_ends", "/a/\n1\n1\n",
                "/a/\r\n1\r\n1\r\n00\r\n00\r\n00\r\n01\r\n 1 \r\n 9.75 \r\n 100 \r\nFalse\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowSettingsTest, EveryStoringEventRewritesTheFile)
{
    MainWindow& w = start();
    struct Event {
        const char* control;
        std::function<void(QWidget*)> act;
    };
    const auto click = [](QWidget* button) { static_cast<QAbstractButton*>(button)->click(); };
    // A screen reader's press: the control's first accessible action (a check box's or an option's is
    // "Toggle", which toggles it without a click).
    const auto pressAsScreenReader = [](QWidget* control) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_TRUE(accessible && accessible->actionInterface());
        const QStringList actions = accessible->actionInterface()->actionNames();
        ASSERT_FALSE(actions.isEmpty());
        accessible->actionInterface()->doAction(actions.first());
    };
    const auto moveTo = [](int value) {
        return [value](QWidget* bar) { static_cast<QAbstractSlider*>(bar)->setValue(value); };
    };
    // Timed play's clicks, the option groups, the speed and its Reset, and the colour scroll bars,
    // which are not stored themselves.
    const Event events[] = {
        {"Check2", click},     {"Check3", click},     {"Check4", click},        {"Command1", click},
        {"Option1(1)", click}, {"Option2(2)", click}, {"Slider2", moveTo(150)}, {"Command10", click},
        {"Command10", click},  {"Hue", moveTo(200)},  {"Intence", moveTo(100)},
        {"Check2", pressAsScreenReader},     {"Check3", pressAsScreenReader},     {"Check4", pressAsScreenReader},
        {"Option1(3)", pressAsScreenReader}, {"Option2(1)", pressAsScreenReader},
    };
    for (const Event& event : events) {
        SCOPED_TRACE(event.control);
        QFile::remove(path("settings.ini"));
        control<QLineEdit>(w, "Text2(3)")->setText("04"); // typing alone stores nothing
        EXPECT_EQ(settingsBytes(), "(none)");
        event.act(control<QWidget>(w, event.control));
        EXPECT_TRUE(settingsBytes().contains("\r\n04\r\n"));
    }
}

TEST_F(MainWindowSettingsTest, RestoresTheLastListWithLengthsOnlyWhenAllowed)
{
    put("one.wav", silentWav(1));
    const QByteArray last = "Quorvane - [Rock.m3l]\r\n" + path("one.wav").toUtf8() + "\r\na.mp3\r\n";
    for (const bool allowed : {false, true}) {
        put("lastm3l.dat", last);
        put("settings.ini", QByteArray(kFirstRun).replace("False", allowed ? "True" : "False"));
        MainWindow& w = start();
        EXPECT_EQ(w.windowTitle(), "Quorvane - [Rock.m3l]");
        TrackListModel& list = main->trackList();
        ASSERT_EQ(list.count(), 2);
        EXPECT_EQ(list.entryText(1), path("one.wav"));
        EXPECT_EQ(list.entryText(2), "a.mp3") << "no folder put in front";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !main->lengthReader().isReading(); }, 10000));
        EXPECT_EQ(list.length(1), allowed ? "0:01" : "");
        EXPECT_EQ(list.length(2), "");

        // Closing again writes back what was restored.
        closeWindow();
        EXPECT_EQ(textlines::readFile(path("lastm3l.dat")), last);
    }
}

// A write that fails half-way (a full disk) leaves both files of the last close as they were.
TEST_F(MainWindowSettingsTest, FailedWritesAtCloseKeepThePreviousFiles)
{
    const QByteArray settings = QByteArray(kFirstRun).replace(" 100 ", " 150 ");
    put("settings.ini", settings);
    put("lastm3l.dat", "Quorvane - [Old.m3l]\r\n/old.mp3\r\n");
    start();
    main->trackList().addEntries(QStringList(200, QString(100, 'x')));
    control<QLineEdit>(main->window(), "Text2(3)")->setText("09"); // stored only by the next write

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    closeWindow();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(settingsBytes(), settings);
    EXPECT_EQ(textlines::readFile(path("lastm3l.dat")), QByteArray("Quorvane - [Old.m3l]\r\n/old.mp3\r\n"));
    // No temporary file is left behind; the volume's one short line fits under the limit.
    EXPECT_EQ(QDir(programFolder.path()).entryList(QDir::Files),
              (QStringList{"lastm3l.dat", "settings.ini", "volume.dat"}));
}

// The volume lives in a file of its own: the strip shows the volume of the last run, follows a volume set
// elsewhere (the sound menu), and the close keeps it, with the settings file left at its own lines.
TEST_F(MainWindowSettingsTest, TheVolumeIsKeptInAFileOfItsOwnAndShownByTheStrip)
{
    put("volume.dat", "40\r\n");
    MainWindow& w = start();
    QSlider* volume = w.mediaStrip()->volumeControl();
    EXPECT_EQ(main->player().volume(), 0.4);
    EXPECT_EQ(volume->value(), 40);

    main->player().setVolume(0.7);
    w.mediaStrip()->refresh();
    EXPECT_EQ(volume->value(), 70);
    EXPECT_EQ(main->player().volume(), 0.7) << "showing the volume must not set it back rounded";
    closeWindow();
    EXPECT_EQ(textlines::readFile(path("volume.dat")), QByteArray("70\r\n"));
    EXPECT_EQ(settingsBytes(), kFirstRun);

    for (const QByteArray& unusable : {QByteArray("loud\r\n"), QByteArray("101\r\n"), QByteArray("-1\r\n")}) {
        put("volume.dat", unusable);
        EXPECT_EQ(SettingsStore(programFolder.path()).readVolume(), std::nullopt) << unusable.constData();
    }
}

TEST(SettingsStore, KeepsFilesBesideABuildThatCanWriteThereElseInTheConfigFolder)
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    const auto writable = [](const QString&) { return true; };
    const auto readOnly = [](const QString&) { return false; };
    const QString config =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/quorvane");
    EXPECT_EQ(SettingsStore::userConfigFolder(), config);
    const QString build = QDir(dir.path()).absolutePath();
    using Folders = SettingsStore::Folders;
    EXPECT_EQ(SettingsStore::chooseFolders(dir.path()), (Folders{build, {}}));
    EXPECT_EQ(SettingsStore::chooseFolders(dir.path(), writable), (Folders{build, {}}));
    // A build's folder it cannot write: written in the config folder, and read where it is newer.
    EXPECT_EQ(SettingsStore::chooseFolders(dir.path(), readOnly), (Folders{config, build}));
    EXPECT_EQ(SettingsStore::chooseFolders(dir.filePath("no/such/folder")), (Folders{config, {}}));
    // Installed: PREFIX/bin beside PREFIX/share/quorvane, writable or not; its folder is never read.
    ASSERT_TRUE(QDir(dir.path()).mkpath("prefix/bin") && QDir(dir.path()).mkpath("prefix/share/quorvane"));
    EXPECT_EQ(SettingsStore::chooseFolders(dir.filePath("prefix/bin")), (Folders{config, {}}));
    EXPECT_EQ(SettingsStore::chooseFolders(dir.filePath("prefix/bin"), readOnly), (Folders{config, {}}));
    // A build folder that happens to be called bin, without the share folder, is no installation.
    ASSERT_TRUE(QDir(dir.path()).mkpath("build/bin"));
    EXPECT_EQ(SettingsStore::chooseFolders(dir.filePath("build/bin")),
              (Folders{QDir(dir.filePath("build/bin")).absolutePath(), {}}));

    // The config folder is made when the first file is written there.
    SettingsStore store(QDir(dir.path()).filePath("config/Quorvane"));
    EXPECT_FALSE(store.readSettings());
    EXPECT_TRUE(store.writeSettings("x\r\n"));
    EXPECT_EQ(store.readSettings(), QByteArray("x\r\n"));
    {
        const SettingsStore::WriteHold hold(store);
        EXPECT_FALSE(store.writeSettings("y\r\n"));
    }
    EXPECT_TRUE(store.writeSettings("z\r\n"));
    EXPECT_EQ(store.readSettings(), QByteArray("z\r\n"));
    QStandardPaths::setTestModeEnabled(false);
}

// A program folder that cannot be written keeps the files a user left there: each is read while it is newer
// than the one written in the config folder, which is read once it is the newer.
TEST(SettingsStore, ReadsTheNewerOfTheWrittenFileAndTheReadOnlyFoldersCopy)
{
    QTemporaryDir dir;
    const QString program = dir.filePath("program");
    const QString config = dir.filePath("config");
    ASSERT_TRUE(QDir().mkpath(program));
    const auto put = [](const QString& path, const QByteArray& bytes, const char* when) {
        ASSERT_TRUE(textlines::writeFileWhole(path, bytes));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::fromString(when, Qt::ISODate), QFileDevice::FileModificationTime));
    };
    put(program + "/settings.ini", "program\r\n", "2020-01-01T00:00:00");
    put(program + "/lastm3l.dat", "Quorvane - [old.m3l]\r\n", "2020-01-01T00:00:00");
    put(program + "/volume.dat", "30\r\n", "2020-01-01T00:00:00");

    SettingsStore store(config, program);
    EXPECT_EQ(store.readSettings(), QByteArray("program\r\n")) << "nothing written yet";
    EXPECT_EQ(store.lastListPath(), program + "/lastm3l.dat");
    EXPECT_EQ(store.readVolume(), 0.3);

    EXPECT_TRUE(store.writeSettings("config\r\n"));
    EXPECT_TRUE(store.writeLastList("Quorvane\r\n"));
    EXPECT_EQ(textlines::readFile(program + "/settings.ini"), QByteArray("program\r\n")) << "writes go elsewhere";
    EXPECT_EQ(store.readSettings(), QByteArray("config\r\n"));
    EXPECT_EQ(store.lastListPath(), config + "/lastm3l.dat");
    EXPECT_EQ(store.readVolume(), 0.3) << "each file on its own: no volume was written";

    // A copy put into the program folder later is the newer again.
    put(program + "/settings.ini", "newer\r\n", "2090-01-01T00:00:00");
    EXPECT_EQ(store.readSettings(), QByteArray("newer\r\n"));
    EXPECT_EQ(store.lastListPath(), config + "/lastm3l.dat");
}

} // namespace
