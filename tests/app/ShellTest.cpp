// The program's flow: splash then main window, About, the one closing path, and the program
// ending when no visible window is left.
#include "app/MainComposition.h"
#include "app/MainWindow.h"
#include "app/QuorvaneApp.h"
#include "app/SplashWindow.h"
#include "common/Controls.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Takes the place of the desktop's viewer for file URLs.
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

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

    QTemporaryDir folder;
    QuorvaneApp app{QString(), folder.path()};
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

TEST_F(ShellTest, F1OpensTheHelpPageOfTheProgramFolder)
{
    UrlCatcher viewer;
    QDesktopServices::setUrlHandler("file", &viewer, "open");
    MainWindow& window = startToMainWindow();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(viewer.urls.size(), 1);
    EXPECT_EQ(viewer.urls.front(), QUrl::fromLocalFile(folder.filePath("help.htm")));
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
        main.startUp(QString());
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

// Runs the event loop as the program does, with `step` queued first; returns the exit code, or
// -1 when the program was still running after the bound.
int runProgram(const std::function<void()>& step)
{
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [] { QApplication::exit(-1); });
    bound.start(5000);
    QTimer::singleShot(0, step);
    return QApplication::exec();
}

TEST_F(ShellTest, ProgramEndsWhenOnlyHiddenWindowsAreLeft)
{
    ASSERT_TRUE(QApplication::quitOnLastWindowClosed());
    MainWindow& window = startToMainWindow();
    // A window that was open and is now only loaded and hidden, as the album list window may be.
    QWidget loadedHidden;
    loadedHidden.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&loadedHidden));
    loadedHidden.hide();
    // A window that is open beside the main window keeps the program running.
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));

    bool runningAfterMainClosed = false;
    const int code = runProgram([&] {
        window.close();
        QTimer::singleShot(100, [&] {
            runningAfterMainClosed = true;
            other.close();
        });
    });
    EXPECT_TRUE(runningAfterMainClosed);
    EXPECT_EQ(code, 0) << "the program did not end with only a hidden window left";
    EXPECT_TRUE(app.main()->isClosed());
}

} // namespace

#include "ShellTest.moc"
