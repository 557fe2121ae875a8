// The program's flow: splash then main window, About, the one closing path, and when the program
// ends: with the main window, except while a shutdown count-down runs.
#include "albums/AlbumFolderDialog.h"
#include "albums/AlbumListWindow.h"
#include "albums/CoverBrowserWindow.h"
#include "app/MainComposition.h"
#include "app/QuorvaneApp.h"
#include "app/SplashWindow.h"
#include "app/mainwindow/MainWindow.h"
#include "app/wiring/AlbumWiring.h"
#include "app/wiring/CoverBrowserWiring.h"
#include "app/wiring/ListWiring.h"
#include "app/wiring/PlaybackWiring.h"
#include "common/Controls.h"
#include "common/FakeShutdownRequest.h"
#include "media/AudioMediaPlayer.h"
#include "playback/PlaybackController.h"
#include "timedplay/ShutdownCountdownWindow.h"
#include "tracklist/AddFolderWindow.h"
#include "tracklist/TrackListModel.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Takes the place of the desktop's viewer for file URLs.
// Answers with `refusalText` (empty: taken).
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    void TearDown() override
    {
        // Nothing of one test may stay visible into the next.
        if (app.main())
            app.main()->window().hide();
        if (app.splash())
            app.splash()->hide();
    }

    // Starts the program and closes the splash with a key: the main window is then up.
    MainWindow& startToMainWindow()
    {
        app.start();
        EXPECT_NE(app.splash(), nullptr);
        QTest::keyClick(app.splash(), Qt::Key_X);
        EXPECT_NE(app.main(), nullptr);
        return app.main()->window();
    }

    // Plays a real track, then lets the shutdown ending open the count-down.
    ShutdownCountdownWindow* playThenOpenCountdown(MainComposition& main)
    {
        main.trackList().addEntry(QStringLiteral(QUORVANE_FIXTURES "/tone440-3s.mp3"));
        main.playback().controller().play();
        // The player opens the file on its own thread and answers through the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return main.player().isPlaying(); }, 5000));
        control<QRadioButton>(main.window(), "Option1(2)")->setChecked(true); // "Shutdown Computer"
        main.playback().controller().trackEnded();
        ShutdownCountdownWindow* countdown = main.playback().shutdownWindow();
        EXPECT_NE(countdown, nullptr);
        return countdown;
    }

    QTemporaryDir folder;
    FakeShutdownRequest shutdown;
    QuorvaneApp app{QStringList(), folder.path(), &shutdown};
};

TEST_F(ShellTest, SplashComesFirstAndStaysUntilTheMainWindowIsShown)
{
    app.start();
    ASSERT_NE(app.splash(), nullptr);
    EXPECT_TRUE(app.splash()->isVisible());
    EXPECT_LE((app.splash()->frameGeometry().center() - app.splash()->screen()->availableGeometry().center())
                  .manhattanLength(),
              8);
    EXPECT_EQ(app.main(), nullptr) << "the main window loads only when the splash closes";
    // The generator was seeded when the splash loaded, not left at its default seed.
    std::mt19937 drawn = app.random();
    EXPECT_NE(drawn(), std::mt19937{}());

    bool splashUpWhileMainShown = false;
    QObject::connect(app.splash(), &SplashWindow::closing, [&] {
        splashUpWhileMainShown = app.main() && app.main()->window().isVisible() && app.splash()->isVisible();
    });
    QTest::keyClick(app.splash(), Qt::Key_X);
    EXPECT_TRUE(splashUpWhileMainShown);
    ASSERT_NE(app.main(), nullptr);
    EXPECT_TRUE(app.main()->window().isVisible());
    const QPoint screenCentre = app.main()->window().screen()->availableGeometry().center();
    // Within the few pixels of a window frame that is only known once shown.
    EXPECT_LE((app.main()->window().frameGeometry().center() - screenCentre).manhattanLength(), 8);
    EXPECT_TRUE(app.splash() == nullptr || !app.splash()->isVisible());
}

// A later start hands a track over while the splash is still up: the main window loads the last list as at any
// start without an argument, then adds the track and plays it.
TEST_F(ShellTest, ATrackHandedOverDuringTheSplashJoinsTheLastList)
{
    const QString track = QStringLiteral(QUORVANE_FIXTURES "/tone440-2s.mp3");
    QFile last(folder.filePath("lastm3l.dat"));
    ASSERT_TRUE(last.open(QIODevice::WriteOnly));
    last.write("Quorvane - [Mine.m3l]\r\n/old/x.mp3\r\n");
    last.close();
    app.start();
    app.openNames({track});
    EXPECT_EQ(app.main(), nullptr);
    QTest::keyClick(app.splash(), Qt::Key_X);
    ASSERT_NE(app.main(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app.main()->isOpeningFromOutside(); }, 5000));
    TrackListModel& list = app.main()->trackList();
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.entryText(1), "/old/x.mp3");
    EXPECT_EQ(list.entryText(2), track);
    EXPECT_EQ(app.main()->playback().controller().state().currentIndex, 2);
    EXPECT_EQ(app.main()->window().windowTitle(), "Quorvane - [Mine.m3l]");
}

TEST_F(ShellTest, AboutThenKeyLeavesTheMainWindowAndListUntouched)
{
    MainWindow& window = startToMainWindow();
    MainComposition* main = app.main();
    main->trackList().addEntries({"/m/a.mp3", "/m/b.mp3"});
    main->trackList().setMark(1, MarkPlayed);

    control<QAction>(window, "mnuabout")->trigger();
    ASSERT_NE(app.splash(), nullptr);
    EXPECT_TRUE(app.splash()->isVisible());
    EXPECT_TRUE(window.isVisible()) << "About is modeless";
    EXPECT_TRUE(control<QTimer>(*app.splash(), "Timer1")->isActive());

    QTest::keyClick(app.splash(), Qt::Key_Space);
    EXPECT_EQ(app.main(), main) << "the loaded main window is only brought to the front";
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(main->trackList().count(), 2);
    EXPECT_EQ(main->trackList().mark(1), MarkPlayed);
}

// F1 goes through the desktop's opener (xdg-open, here a stand-in first on the PATH that notes what it was given
// and answers as a desktop without a browser does, or with one); what cannot be shown is said in the status bar.
TEST_F(ShellTest, F1OpensTheHelpPageOfTheProgramFolderOrSaysWhyNot)
{
    QTemporaryDir bin;
    const QString asked = bin.filePath("asked");
    const QString opener = bin.filePath("xdg-open");
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + savedPath);
    const QString help = folder.filePath("help.htm");
    struct Case {
        const char* name;
        bool pagePresent;
        int openerStatus; // 3: xdg-open found no program for the page
        QString status;
    };
    const Case cases[] = {
        {"a viewer takes the page", true, 0, ""},
        {"no viewer", true, 3, "HELP NOT OPENED: " + help + " (no program to show it)"},
        {"no page", false, 0, "HELP NOT OPENED: " + help + " (not found)"},
    };
    MainWindow& window = startToMainWindow();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const Case& c : cases) {
        QFile::remove(asked);
        QFile::remove(help);
        if (c.pagePresent)
            ASSERT_TRUE(QFile(help).open(QIODevice::WriteOnly));
        QFile script(opener);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QStringLiteral("#!/bin/sh\necho \"$1\" >'%1'\nexit %2\n").arg(asked).arg(c.openerStatus).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        window.statusBar()->clearMessage();

        QTest::keyClick(&window, Qt::Key_F1);
        if (c.pagePresent) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(asked); }, 10000)) << c.name;
            QFile given(asked);
            ASSERT_TRUE(given.open(QIODevice::ReadOnly));
            EXPECT_EQ(QUrl(QString::fromUtf8(given.readAll().trimmed())), QUrl::fromLocalFile(help)) << c.name;
        }
        if (!c.status.isEmpty())
            EXPECT_TRUE(QTest::qWaitFor([&] { return window.statusBar()->currentMessage() == c.status; }, 10000))
                << c.name << ": " << window.statusBar()->currentMessage().toStdString();
        else
            EXPECT_FALSE(QTest::qWaitFor([&] { return !window.statusBar()->currentMessage().isEmpty(); }, 500))
                << c.name << ": " << window.statusBar()->currentMessage().toStdString();
    }
    qputenv("PATH", savedPath);
}

// A list's title holds its file name, whose bytes need not be UTF-8; the last list keeps them, and the start
// removes what a write killed before its end left beside the program's files.
TEST_F(ShellTest, TheLastListKeepsTheBytesOfItsTitleAndTheStartRemovesLeftovers)
{
    const QByteArray last = "Quorvane - [/l/lat\xE9.m3u]\r\n/l/lat\xE9.mp3\r\n";
    QFile file(folder.filePath("lastm3l.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(last);
    file.close();
    for (const char* name : {"lastm3l.dat.quorvane-k1lled", "settings.ini.quorvane-K1LLED"}) {
        QFile leftover(folder.filePath(name));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    }

    std::mt19937 random;
    MainComposition main(random, folder.path());
    main.startUp({});
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"lastm3l.dat"});
    EXPECT_EQ(main.window().windowTitle(), QString::fromUtf8("Quorvane - [/l/lat\uFFFD.m3u]"));
    main.window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main.window()));
    main.window().close();
    ASSERT_TRUE(main.isClosed());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), last);
}

struct CloseWay {
    const char* name;
    std::function<void(MainWindow&)> close;
};

TEST_F(ShellTest, ExitButtonMenuAndCloseBoxShareOneClosingPath)
{
    const CloseWay ways[] = {
        {"EXIT", [](MainWindow& w) { QTest::mouseClick(control<QPushButton>(w, "Command4"), Qt::LeftButton); }},
        {"E&xit", [](MainWindow& w) { control<QAction>(w, "mnuexit")->trigger(); }},
        // What the window system sends when the close box is pressed.
        {"close box",
         [](MainWindow& w) {
             QCloseEvent event;
             QApplication::sendEvent(w.windowHandle(), &event);
         }},
    };
    for (const CloseWay& way : ways) {
        SCOPED_TRACE(way.name);
        QTemporaryDir programFolder;
        std::mt19937 random;
        MainComposition main(random, programFolder.path());
        main.startUp({});
        MainWindow& window = main.window();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QSignalSpy closing(&window, &MainWindow::closing);

        way.close(window);
        EXPECT_EQ(closing.count(), 1);
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(main.isClosed());
        EXPECT_FALSE(control<QTimer>(window, "Timer2")->isActive()) << "nothing ticks after the window closed";
        // The closing path wrote both files.
        EXPECT_TRUE(QFile::exists(programFolder.filePath("settings.ini")));
        EXPECT_TRUE(QFile::exists(programFolder.filePath("lastm3l.dat")));

        window.close(); // a hidden window closing again is no second close
        EXPECT_EQ(closing.count(), 1);
    }
}

// Runs the event loop as the program's main does, with `step` queued first; returns the exit code,
// or -1 when the program was still running after the bound.
int runProgram(QuorvaneApp& program, const std::function<void()>& step)
{
    const QMetaObject::Connection end =
        QObject::connect(&program, &QuorvaneApp::endRequested, [] { QApplication::exit(0); });
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [] { QApplication::exit(-1); });
    bound.start(5000);
    QTimer::singleShot(0, step);
    const int code = QApplication::exec();
    QObject::disconnect(end);
    return code;
}

// Closing the main window ends play and writes the files; the other windows stay, and the program ends when
// the last of them has closed: the album list window loaded and hidden does not keep it running.
TEST_F(ShellTest, ClosingTheMainWindowLeavesTheOtherWindowsAndTheLastOneClosedEndsTheProgram)
{
    MainWindow& window = startToMainWindow();
    MainComposition& main = *app.main();
    main.trackList().addEntry(QStringLiteral(QUORVANE_FIXTURES "/tone440-3s.mp3"));
    main.playback().controller().play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.player().isPlaying(); }, 5000));
    control<QAction>(window, "mnuabout")->trigger();
    main.lists().showAddFolderWindow();
    main.albums().showAlbumFolderDialog();
    main.albums().showAlbumList();
    const QList<QPointer<QWidget>> others{app.splash(), main.lists().addFolderWindow(),
                                          main.albums().albumFolderDialog()};
    const QPointer<QWidget> albumList = main.albums().albumListWindow();
    ASSERT_TRUE(albumList);
    // The Add Dir window's listings report to the status bar (shown only when one lasts).
    EXPECT_NE(window.statusBar()->findChild<QPushButton*>("addFolderCancel"), nullptr);

    bool playingAfterClose = true, othersStayed = false, albumListHidden = false;
    const int code = runProgram(app, [&] {
        window.close();
        playingAfterClose = main.player().isPlaying();
        QTimer::singleShot(100, &app, [&] {
            othersStayed = std::all_of(others.begin(), others.end(),
                                       [](const QPointer<QWidget>& w) { return w && w->isVisible(); });
            for (const QPointer<QWidget>& other : others)
                other->close();
            // Left loaded and hidden, as its own closing leaves it.
            albumList->hide();
            albumListHidden = true;
        });
    });
    EXPECT_FALSE(playingAfterClose);
    EXPECT_TRUE(othersStayed) << "a window went with the main window";
    EXPECT_TRUE(albumListHidden) << "the program ended before its last window closed";
    EXPECT_EQ(code, 0) << "the program did not end with its last window";
    EXPECT_EQ(app.main(), &main) << "the main window was loaded again";
    EXPECT_TRUE(QFile::exists(folder.filePath("lastm3l.dat")));
}

// EXIT ends the program, whatever else is open.
TEST_F(ShellTest, ExitEndsTheProgramBesideOtherWindows)
{
    MainWindow& window = startToMainWindow();
    app.main()->coverBrowser().showBrowser();
    const int code = runProgram(app, [&] { control<QAction>(window, "mnuexit")->trigger(); });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(app.main()->isClosed());
}

// A later start hands a track over while the main window is closed (a browser still open): the main window loads
// afresh with it as its argument.
TEST_F(ShellTest, AHandOverToAClosedMainWindowLoadsItAfreshWithTheNames)
{
    QFile last(folder.filePath("lastm3l.dat"));
    ASSERT_TRUE(last.open(QIODevice::WriteOnly));
    last.write("Quorvane - [Mine.m3l]\r\n/old/x.mp3\r\n");
    last.close();
    MainWindow& window = startToMainWindow();
    app.main()->coverBrowser().showBrowser();
    window.close();
    EXPECT_FALSE(app.mprisTarget().isAttached()) << "the bus could play a list no window shows";
    const QString track = QStringLiteral(QUORVANE_FIXTURES "/tone440-2s.mp3");
    app.openNames({track});
    ASSERT_FALSE(app.main()->isClosed());
    EXPECT_TRUE(app.mprisTarget().isAttached());
    EXPECT_EQ(app.retiredCount(), 1) << "the closed one's browser is still open";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app.main()->isOpeningFromOutside(); }, 5000));
    TrackListModel& list = app.main()->trackList();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.entryText(1), track);
    EXPECT_EQ(app.main()->playback().controller().state().currentIndex, 1);
    EXPECT_TRUE(app.main()->window().isVisible());
}

TEST_F(ShellTest, ACountDownOutlivesTheMainWindowAndItsCancelLoadsTheMainWindowAgain)
{
    MainWindow& window = startToMainWindow();
    MainComposition* first = app.main();
    const QPointer<MainComposition> firstAlive(first);
    const AudioMediaPlayer* player = &first->player();
    QPointer<ShutdownCountdownWindow> countdown = playThenOpenCountdown(*first);
    ASSERT_TRUE(countdown);
    first->coverBrowser().showBrowser();
    QPointer<QWidget> browser = first->coverBrowser().browser();

    bool counting = false, browserStayed = false, reloaded = false;
    const int code = runProgram(app, [&] {
        window.close();
        QTimer::singleShot(500, &app, [&] {
            counting = countdown && countdown->isVisible() && control<QTimer>(*countdown, "Timer1")->isActive();
            browserStayed = browser && browser->isVisible();
            QTest::keyClick(countdown, Qt::Key_X);
            QTimer::singleShot(200, &app, [&] {
                // The reloaded window plays through the same player: the first one's going waited on no device. The
                // first one stays while its browser is open.
                reloaded = firstAlive && app.main() != first && app.retiredCount() == 1 &&
                           app.main()->window().isVisible() && &app.main()->player() == player;
                app.main()->window().close();
                // The first one's browser was still open: it closes last, and the program ends.
                QTimer::singleShot(100, &app, [&] {
                    if (browser)
                        browser->close();
                    QTimer::singleShot(100, &app, [&] {
                        if (app.main()->isClosed())
                            QApplication::exit(-2); // the browser's closing did not load the main window
                        else
                            app.main()->window().close();
                    });
                });
            });
        });
    });
    EXPECT_TRUE(counting) << "the count-down went with the main window";
    EXPECT_TRUE(browserStayed);
    EXPECT_TRUE(reloaded) << "its cancel did not load the main window again";
    EXPECT_EQ(code, 0);
}

TEST_F(ShellTest, TheEndOfTheCountDownDependsOnTheSystemsAnswer)
{
    struct Case {
        const char* name;
        QString refusal;
        bool closeMainFirst;
    };
    const Case cases[] = {{"taken", "", false},
                          {"taken after the main window closed", "", true},
                          {"refused", "Access denied", false},
                          {"refused after the main window closed", "Access denied", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir programFolder;
        FakeShutdownRequest request;
        request.refusalText = c.refusal;
        QuorvaneApp program(QStringList(), programFolder.path(), &request);
        program.start();
        QTest::keyClick(program.splash(), Qt::Key_X);
        ShutdownCountdownWindow* countdown = playThenOpenCountdown(*program.main());
        ASSERT_NE(countdown, nullptr);
        control<QTimer>(*countdown, "Timer1")->stop();

        QString status;
        bool mainShown = false;
        const int code = runProgram(program, [&] {
            if (c.closeMainFirst)
                program.main()->window().close();
            for (int tick = 1; tick <= 101; ++tick)
                countdown->tick();
            QTimer::singleShot(300, &program, [&] {
                mainShown = program.main()->window().isVisible();
                status = program.main()->window().statusBar()->currentMessage();
                QApplication::exit(7);
            });
        });
        EXPECT_EQ(request.requests, 1);
        EXPECT_TRUE(QFile::exists(programFolder.filePath("settings.ini")));
        EXPECT_TRUE(QFile::exists(programFolder.filePath("lastm3l.dat")));
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(code, 0) << "the program did not end after the request";
        } else {
            EXPECT_EQ(code, 7) << "the program ended although the computer stays on";
            EXPECT_TRUE(mainShown);
            EXPECT_EQ(status, "COULD NOT SHUT DOWN THE COMPUTER: Access denied");
        }
        program.main()->window().hide();
    }
}

TEST_F(ShellTest, TerminationRunsTheClosingPathAndEndsEvenWithACountDownOpen)
{
    for (const bool withCountdown : {false, true}) {
        SCOPED_TRACE(withCountdown ? "count-down open" : "main window only");
        QTemporaryDir programFolder;
        QuorvaneApp program(QStringList(), programFolder.path(), &shutdown);
        program.start();
        QTest::keyClick(program.splash(), Qt::Key_X);
        program.main()->trackList().addEntry("/music/kept.mp3");
        if (withCountdown) {
            ASSERT_NE(playThenOpenCountdown(*program.main()), nullptr);
        }

        const int code = runProgram(program, [&] { program.closeProgram(); });
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(program.main()->isClosed());
        QFile lastList(programFolder.filePath("lastm3l.dat"));
        ASSERT_TRUE(lastList.open(QIODevice::ReadOnly));
        EXPECT_TRUE(lastList.readAll().contains("/music/kept.mp3"));
        EXPECT_TRUE(QFile::exists(programFolder.filePath("settings.ini")));
        EXPECT_EQ(shutdown.requests, 0);
    }
}

} // namespace
