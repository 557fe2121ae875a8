// "Quick Open With Covers...": the cover browser opened from the main window, opening albums into
// the track list, and bringing back the main window when it closes.
#include "albums/AlbumListWindow.h"
#include "albums/CoverBrowserWindow.h"
#include "app/MainComposition.h"
#include "app/QuorvaneApp.h"
#include "app/SplashWindow.h"
#include "app/mainwindow/MainWindow.h"
#include "app/settings/MainWindowSettings.h"
#include "app/wiring/AlbumWiring.h"
#include "common/Controls.h"
#include "files/TextLines.h"
#include "tracklist/TrackListModel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test starts the whole application on a fresh program folder and a folder of twenty albums,
// then goes past the splash to the main window. Members are destroyed in reverse order, so app
// goes first, while both temporary folders still exist.
class CoverBrowserWiringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programFolder.isValid());
        ASSERT_TRUE(albums.isValid());
        // Album 00 to Album 19: the numbers are padded to two digits so that order by name is also
        // order by number, and a cell's album can be worked out from its position. Each file names
        // two tracks, the count the tests look for after opening one.
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(textlines::writeFileWhole(
                albums.filePath(QStringLiteral("Album %1.m3l").arg(i, 2, 10, QChar('0'))), "one.mp3\r\ntwo.mp3\r\n"));
        app.start();
        QTest::keyClick(app.splash(), Qt::Key_X);
        ASSERT_NE(app.main(), nullptr);
        app.main()->settings().setAlbumFolder(albums.path() + QLatin1Char('/'));
    }
    // Hides the windows instead of closing them: hide() sends no close event, so the steps tied to
    // closing, such as asking for the main window again, do not run here. GoogleTest calls this
    // even after a failed assertion in SetUp, when main() may still be null.
    void TearDown() override
    {
        if (CoverBrowserWindow* form = browser())
            form->hide();
        if (app.main())
            app.main()->window().hide();
    }

    // Searches the application's top-level widgets instead of asking a MainComposition, so it also
    // finds a browser whose main window has closed. Gives null when no browser is visible.
    static CoverBrowserWindow* browser()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<CoverBrowserWindow*>(widget); form && form->isVisible())
                return form;
        return nullptr;
    }
    // The browser, once the album list it shows is in.
    CoverBrowserWindow* openBrowser()
    {
        control<QAction>(app.main()->window(), "mnuquickopencovers")->trigger();
        // A timeout is recorded as a failure but does not stop the helper, so callers check the
        // returned pointer themselves.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !app.main()->albums().albumListModel().isListing(); }, 5000));
        return browser();
    }

    QTemporaryDir programFolder;
    QTemporaryDir albums;
    QuorvaneApp app{QStringList(), programFolder.path()};
};

TEST_F(CoverBrowserWiringTest, MenuShowsOneBrowserAndAClickOpensTheAlbumWhileItStaysOpen)
{
    CoverBrowserWindow* form = openBrowser();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(control<QLabel>(*form, "Label1(0)")->text(), "Album 00");
    EXPECT_EQ(control<QScrollBar>(*form, "VScroll1")->maximum(), 7);
    // The albums are those of the album list, read without a window.
    EXPECT_EQ(app.main()->albums().albumListWindow(), nullptr);

    // One step moves the page on by three albums, so Label1(0) goes from Album 00 to Album 03. A
    // refill on the second opening would put Album 00 back.
    control<QScrollBar>(*form, "VScroll1")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(openBrowser(), form) << "an open browser is only brought to the front";
    EXPECT_EQ(control<QLabel>(*form, "Label1(0)")->text(), "Album 03") << "and is not refilled";

    TrackListModel& list = app.main()->trackList();
    // An entry already in the list tells replacing from appending: the album's two tracks must
    // leave a count of 2, not 3.
    list.addEntry("/previous.mp3");
    // The page starts at album 3, so cell 1 is Album 04 and cell 2, clicked below by its picture,
    // is Album 05.
    QTest::mouseClick(control<QLabel>(*form, "Label1(1)"), Qt::LeftButton);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.entryText(1), albums.filePath("one.mp3"));
    EXPECT_EQ(app.main()->window().windowTitle(), "Quorvane - [Album 04.m3l]");

    QTest::mouseClick(control<QLabel>(*form, "Image1(2)"), Qt::LeftButton);
    EXPECT_EQ(app.main()->window().windowTitle(), "Quorvane - [Album 05.m3l]");
    EXPECT_TRUE(form->isVisible());
}

TEST_F(CoverBrowserWiringTest, ClosingTheBrowserShowsTheMainWindowAndTheNextOpeningStartsAtTheTop)
{
    CoverBrowserWindow* form = openBrowser();
    ASSERT_NE(form, nullptr);
    control<QScrollBar>(*form, "VScroll1")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // A QPointer turns null when its object is deleted, so the deletion can be waited for without
    // touching a dangling pointer.
    QPointer<CoverBrowserWindow> closed = form;
    QSignalSpy mainWanted(app.main(), &MainComposition::mainWindowRequested);
    form->close();
    // Checked before events run again, so the request has to come during close() itself.
    EXPECT_EQ(mainWanted.count(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.isNull(); }, 2000)) << "a closed browser is discarded";
    EXPECT_TRUE(app.main()->window().isVisible());

    form = openBrowser();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->scrollPosition(), 0);
    EXPECT_EQ(control<QLabel>(*form, "Label1(0)")->text(), "Album 00");
}

TEST_F(CoverBrowserWiringTest, TheBrowserOutlivesTheMainWindowAndItsCloseLoadsTheMainWindowAfresh)
{
    ASSERT_NE(openBrowser(), nullptr);
    // Held by QPointer, because this object is deleted later in the test while app.main() moves on
    // to a new one.
    const QPointer<MainComposition> first = app.main();
    QSignalSpy mainWanted(first.data(), &MainComposition::mainWindowRequested);
    first->window().close();
    ASSERT_TRUE(first->isClosed());
    QCoreApplication::sendPostedEvents();
    ASSERT_NE(browser(), nullptr);
    EXPECT_TRUE(browser()->isVisible()) << "the browser goes on beside a closed main window";
    EXPECT_EQ(mainWanted.count(), 0);

    browser()->close();
    EXPECT_EQ(mainWanted.count(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 2000)) << "the closed main window was not replaced";
    ASSERT_NE(app.main(), nullptr);
    EXPECT_FALSE(app.main()->isClosed());
    EXPECT_TRUE(app.main()->window().isVisible());
}

// An album clicked in a browser whose main window has closed opens in a main window loaded afresh, not in the
// closed one's list, which no window shows.
TEST_F(CoverBrowserWiringTest, AnAlbumClickedAfterTheMainWindowClosedOpensInOneLoadedAfresh)
{
    CoverBrowserWindow* form = openBrowser();
    ASSERT_NE(form, nullptr);
    const QPointer<MainComposition> first = app.main();
    first->window().close();
    // The page is unscrolled, so cell 1 is Album 01.
    QTest::mouseClick(control<QLabel>(*form, "Label1(1)"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.main() != first.data(); }, 2000)) << "no main window loaded";
    EXPECT_TRUE(app.main()->window().isVisible());
    EXPECT_EQ(app.main()->window().windowTitle(), "Quorvane - [Album 01.m3l]");
    EXPECT_EQ(app.main()->trackList().count(), 2);
    EXPECT_EQ(app.retiredCount(), 1) << "the first one's browser is still open";

    // Its browser, still open, now opens albums in the new main window; its close lets the first one go.
    QTest::mouseClick(control<QLabel>(*form, "Label1(2)"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(app.main()->window().windowTitle(), "Quorvane - [Album 02.m3l]");
    form->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 2000));
    EXPECT_TRUE(app.main()->window().isVisible());
}

// The browser shows at once and loads when the album list comes in. An album list listed anew while it stays open
// (its window closed and opened again) shows in the next page fill; the scroll range stays as it was set at load.
TEST_F(CoverBrowserWiringTest, LoadsWhenTheAlbumListComesInAndShowsAListListedAnew)
{
    // Triggered directly, since openBrowser() would wait until the listing is over, and the next
    // checks need the state before that.
    control<QAction>(app.main()->window(), "mnuquickopencovers")->trigger();
    CoverBrowserWindow* form = browser();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(app.main()->albums().albumListModel().isListing()) << "the browser did not wait for the listing";
    EXPECT_EQ(control<QLabel>(*form, "Label1(0)")->text(), "ARTIST - ALBUM") << "filled before the list came in";
    QTRY_COMPARE_WITH_TIMEOUT(control<QLabel>(*form, "Label1(0)")->text(), QString("Album 00"), 5000);
    EXPECT_EQ(control<QScrollBar>(*form, "VScroll1")->maximum(), 7);

    // By name this falls between Album 00 and Album 01, so a new listing puts it in cell 1. The
    // folder now holds 21 albums, and the count of 20 below shows that the window took over the
    // list already read.
    ASSERT_TRUE(textlines::writeFileWhole(albums.filePath("Album 00a.m3l"), "one.mp3\r\n"));
    control<QAction>(app.main()->window(), "mnuquick")->trigger();
    ASSERT_NE(app.main()->albums().albumListWindow(), nullptr);
    EXPECT_EQ(app.main()->albums().albumListWindow()->albumCount(), 20) << "the window shows the browser's list";
    app.main()->albums().albumListWindow()->close();
    // Carries out the closed window's deferred deletion now, so that the next trigger makes a new
    // window and lists the folder again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    control<QAction>(app.main()->window(), "mnuquick")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(control<QLabel>(*form, "Label1(1)")->text(), QString("Album 00a"), 5000);
    EXPECT_EQ(control<QScrollBar>(*form, "VScroll1")->maximum(), 7);
}

} // namespace
