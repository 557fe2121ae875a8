// The album folder dialog and the album list window on the main window's menu.
#include "app/wiring/AlbumWiring.h"
#include "albums/AlbumFolderDialog.h"
#include "albums/AlbumListSummaryWindow.h"
#include "albums/AlbumListWindow.h"
#include "albums/MakeAlbumListsWindow.h"
#include "app/MainComposition.h"
#include "app/mainwindow/MainWindow.h"
#include "app/settings/MainWindowSettings.h"
#include "common/Controls.h"
#include "files/TextLines.h"
#include "tracklist/TrackLengthReader.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs the whole program against temporary folders: programFolder receives settings.ini and albums
// serves as the album folder once a test sets it. The composition is declared last, so it is
// destroyed before the folders it works in, and it is held by pointer so that a test can end it
// early with reset().
class AlbumWiringTest : public ::testing::Test {
protected:
    QTemporaryDir programFolder;
    QTemporaryDir albums;
    // Default seeding gives the same numbers in every run.
    std::mt19937 random;
    std::unique_ptr<MainComposition> main;

    void SetUp() override
    {
        main = std::make_unique<MainComposition>(random, programFolder.path());
        main->startUp({});
    }
    MainWindow& window() { return main->window(); }
    QString albumFolder() { return main->settings().albumFolder(); }
    QByteArray settingsBytes() const
    {
        // The text "(none)" tells a file that was never written from one that is empty.
        return textlines::readFile(QDir(programFolder.path()).filePath("settings.ini")).value_or("(none)");
    }
    void put(const QString& name, const QByteArray& bytes)
    {
        ASSERT_TRUE(textlines::writeFileWhole(QDir(albums.path()).filePath(name), bytes));
    }
    // Empty lists, many of them: written without the flush to disk every saved list gets.
    void putEmpty(const QString& nameFormat, int count)
    {
        // Four digits with leading zeros keep the names in number order, "Artist 0007" before
        // "Artist 0010". Each file is closed when its QFile leaves the loop body.
        for (int i = 0; i < count; ++i) {
            QFile file(QDir(albums.path()).filePath(nameFormat.arg(i, 4, 10, QChar('0'))));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    QStringList texts()
    {
        QStringList all;
        // Track list entries count from 1, so the last one is count() itself.
        for (int i = 1; i <= main->trackList().count(); ++i)
            all.append(main->trackList().entryText(i));
        return all;
    }
    AlbumFolderDialog& folderDialog()
    {
        // Goes through the menu as a user does, which either makes the dialog or brings back the
        // one that is open. The check cannot be an ASSERT, since those only work in functions that
        // return nothing.
        control<QAction>(window(), "mnuselectalbumfolder")->trigger();
        AlbumFolderDialog* form = main->albums().albumFolderDialog();
        EXPECT_TRUE(form && form->isVisible());
        return *form;
    }
    // The album list window, once its listing is in.
    AlbumListWindow& albumList()
    {
        control<QAction>(window(), "mnuquick")->trigger();
        AlbumListWindow* form = main->albums().albumListWindow();
        EXPECT_TRUE(form && form->isVisible());
        waitForListing();
        return *form;
    }
    void waitForListing()
    {
        // The result of a listing comes in through the event loop, which qWaitFor keeps running. A
        // plain sleep would never see it end.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !main->albums().albumListModel().isListing(); }, 5000));
    }
    void doubleClick(AlbumListWindow& list, int row)
    {
        auto* view = control<QListView>(list, "File1");
        // The rectangle is in viewport coordinates, and an item view takes its mouse events there,
        // so both clicks go to the viewport and not to the view.
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        // A real double-click starts with a click; the view answers a double-click on the row it was pressed on.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

// Answers the folder dialog TITLE once it shows: the folder typed and accepted, or cancelled for none.
void answerFolderDialog(const QString& title, const std::optional<QString>& folder)
{
    // Has to be called before the click that opens the dialog, because that click does not return
    // until the dialog is answered. The zero timer fires inside the dialog's own event loop. By
    // then this function has returned, so title and folder are captured by value.
    QTimer::singleShot(0, [title, folder] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no folder dialog";
        EXPECT_EQ(dialog->windowTitle(), title);
        if (!folder) {
            dialog->reject();
            return;
        }
        // This line edit belongs to Qt's own file dialog, so the answer needs that one and not the
        // dialog of the platform.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(*folder);
        // accept() is protected in QFileDialog but public in QDialog, hence the cast.
        static_cast<QDialog*>(dialog)->accept();
    });
}

// Adds a music folder to the fixture, and helpers that reach the window through its menu entry on
// every call. A helper used after the window has closed therefore opens a new one, which some
// checks rely on.
class MakeAlbumListsTest : public AlbumWiringTest {
protected:
    QTemporaryDir music;

    void track(const QString& relative)
    {
        const QString path = QDir(music.path()).filePath(relative);
        // Writing a file does not create its folders, so they are made first. One byte of content
        // is enough, since the tests look at the names and order of tracks and not at their sound.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(textlines::writeFileWhole(path, "x"));
    }
    MakeAlbumListsWindow& makeWindow()
    {
        control<QAction>(window(), "mnumakealbumlists")->trigger();
        MakeAlbumListsWindow* form = main->albums().makeAlbumListsWindow();
        EXPECT_TRUE(form && form->isVisible());
        return *form;
    }
    QString shown(const char* field) { return control<QLineEdit>(makeWindow(), field)->text(); }
    bool makeEnabled() { return control<QPushButton>(makeWindow(), "make")->isEnabled(); }
    void change(const char* button, const QString& title, const std::optional<QString>& folder)
    {
        answerFolderDialog(title, folder);
        control<QPushButton>(makeWindow(), button)->click();
    }
    void makeLists(const QString& folder)
    {
        // The album folder must be set beforehand, or Make is disabled and the click does nothing.
        // The click returns while the run is still going on, so callers wait for the summary.
        change("changeMusicFolder", "Choose Music Folder", folder);
        control<QPushButton>(makeWindow(), "make")->click();
    }
    QString summary()
    {
        AlbumListSummaryWindow* box = main->albums().albumListSummary();
        // Empty as long as there is no summary box, so a test can wait for the text to appear.
        return box ? box->text() : QString();
    }
};

TEST_F(MakeAlbumListsTest, MakesTheListsOffTheUiThreadThenShowsThemAndASummary)
{
    track("Artist/Album/02.mp3");
    track("Artist/Album/01.wav");
    // The two CD folders are created in reverse order, yet they must end up in one list with CD 1
    // first. The folder "Album" already has a list, so only "Double" is made.
    track("Artist/Double/CD 2/a.mp3");
    track("Artist/Double/CD 1/b.mp3");
    put("Artist - Album.m3l", "mine\r\n");
    main->settings().setAlbumFolder(albums.path() + '/');
    // A list window loaded before shows the new lists too.
    EXPECT_EQ(albumList().albums(), QStringList{"Artist - Album.m3l"});

    EXPECT_EQ(shown("albumFolderPath"), albums.path() + '/');
    makeLists(music.path());
    EXPECT_NE(main->albums().albumListProgress(), nullptr) << "the work goes on behind a progress window";
    // The wait runs the event loop, which is how the end of the run reaches the windows. The
    // progress window has to be gone by the time the summary has text.
    QTRY_VERIFY_WITH_TIMEOUT(!summary().isEmpty(), 10000);
    EXPECT_EQ(main->albums().albumListProgress(), nullptr);
    EXPECT_TRUE(summary().startsWith("Made 1 album list in " + albums.path() + "/.")) << summary().toStdString();
    EXPECT_TRUE(summary().contains("Left alone, already there (1):\nArtist - Album.m3l")) << summary().toStdString();
    ASSERT_NE(main->albums().albumListWindow(), nullptr);
    EXPECT_TRUE(main->albums().albumListWindow()->isVisible());
    // The new lists appear through a second listing, which also runs in the background, so the
    // names can be compared only after it has ended.
    waitForListing();
    EXPECT_EQ(main->albums().albumListWindow()->albums(), (QStringList{"Artist - Album.m3l", "Artist - Double.m3l"}));
    EXPECT_EQ(
        textlines::readFile(QDir(albums.path()).filePath("Artist - Double.m3l")),
        (music.path() + "/Artist/Double/CD 1/b.mp3\r\n" + music.path() + "/Artist/Double/CD 2/a.mp3\r\n").toUtf8());
    EXPECT_EQ(textlines::readFile(QDir(albums.path()).filePath("Artist - Album.m3l")), QByteArray("mine\r\n"));

    // The album opens from the new list as any album does.
    doubleClick(*main->albums().albumListWindow(), 1);
    EXPECT_EQ(window().windowTitle(), "Quorvane - [Artist - Double.m3l]");
    EXPECT_EQ(main->trackList().count(), 2);
}

// Nothing is written before Make, and only into the album folder the window shows; with none set, Make cannot be
// pressed until one is chosen there, which becomes the album folder.
TEST_F(MakeAlbumListsTest, WritesNothingBeforeMakeAndOnlyIntoTheFolderItShows)
{
    track("Artist/Album/01.mp3");
    // Remembered because a list written with an empty album folder would get a relative path and
    // land in the working directory; the end of the test looks for such files there.
    const QString started = QDir::currentPath();
    EXPECT_EQ(shown("albumFolderPath"), "");
    EXPECT_EQ(shown("musicFolderPath"), "");
    EXPECT_FALSE(makeEnabled());

    change("changeMusicFolder", "Choose Music Folder", music.path());
    EXPECT_EQ(shown("musicFolderPath"), music.path());
    EXPECT_FALSE(makeEnabled()) << "no album folder yet";
    change("changeAlbumFolder", "Choose Album Folder", std::nullopt);
    EXPECT_EQ(albumFolder(), "");
    EXPECT_FALSE(makeEnabled());

    change("changeAlbumFolder", "Choose Album Folder", albums.path());
    EXPECT_EQ(shown("albumFolderPath"), albums.path() + '/');
    EXPECT_EQ(albumFolder(), albums.path() + '/') << "the folder chosen there is the album folder";
    EXPECT_TRUE(makeEnabled());
    EXPECT_TRUE(QDir(albums.path()).isEmpty());
    EXPECT_EQ(main->albums().albumListJob().runsUnderWay(), 0) << "no run before Make";

    // A folder chosen with Set Album Folder shows there too.
    QTemporaryDir other;
    // The folder changes from albums to other before Make is pressed, so the run must take the
    // folder as it is then. The first one has to stay empty.
    AlbumFolderDialog& dialog = folderDialog();
    ASSERT_TRUE(dialog.openFolder(other.path()));
    control<QPushButton>(dialog, "Command1")->click();
    EXPECT_EQ(shown("albumFolderPath"), other.path() + '/');

    control<QPushButton>(makeWindow(), "make")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!summary().isEmpty(), 10000);
    EXPECT_EQ(QDir(other.path()).entryList(QDir::Files), QStringList{"Artist - Album.m3l"});
    EXPECT_TRUE(QDir(albums.path()).isEmpty());
    EXPECT_EQ(QDir(started).entryList({"*.m3l"}, QDir::Files), QStringList{});
    // Objects released with deleteLater() are destroyed only when their deferred delete event is
    // handled, so the test asks for that before it checks that the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->albums().makeAlbumListsWindow(), nullptr) << "Make closes the window";

    // The music folder is kept for the next window.
    EXPECT_EQ(shown("musicFolderPath"), music.path());
}

TEST_F(MakeAlbumListsTest, CancelStopsTheRunAndClosingTheMainWindowWhileItRunsIsSafe)
{
    // Enough folders to keep the run going until Cancel is pressed, and in the second half until
    // the main window is destroyed.
    for (int i = 0; i < 300; ++i)
        track(QStringLiteral("Artist %1/Album/01.mp3").arg(i));
    main->settings().setAlbumFolder(albums.path() + '/');

    makeLists(music.path());
    QProgressDialog* progress = main->albums().albumListProgress();
    ASSERT_NE(progress, nullptr);
    auto* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    // The summary is there right after the click, without waiting for the run. The run itself
    // stops a little later, so the test waits for the count of runs to reach 0 and then checks
    // that the text has not been replaced.
    EXPECT_TRUE(summary().startsWith("Cancelled.")) << summary().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->albums().albumListJob().runsUnderWay() == 0; }, 10000));
    EXPECT_TRUE(summary().startsWith("Cancelled.")) << "the cancelled run reports nothing more";
    EXPECT_EQ(main->albums().albumListWindow(), nullptr);

    makeLists(music.path());
    ASSERT_NE(main->albums().albumListProgress(), nullptr);
    main.reset(); // waits for the run to stop; nothing it reports reaches a window that is gone
    // Delivers whatever the run had still queued, so a report aimed at a destroyed window would
    // show itself here.
    QCoreApplication::sendPostedEvents();
}

TEST_F(AlbumWiringTest, OkStoresTheFolderForTheNextSettingsWriteAndCancelKeepsIt)
{
    const QString chosen = albums.path() + '/';
    AlbumFolderDialog& first = folderDialog();
    ASSERT_TRUE(first.openFolder(albums.path()));
    control<QPushButton>(first, "Command1")->click();
    EXPECT_EQ(albumFolder(), chosen);
    // Choosing a folder changes the settings in memory only. The file appears with saveSettings(),
    // which puts the album folder on its first line.
    EXPECT_EQ(settingsBytes(), "(none)") << "choosing writes nothing";

    // The dialog opens at the stored folder; Cancel leaves it stored as it was.
    AlbumFolderDialog& second = folderDialog();
    // The dialog gives its folder without the closing slash, while the stored setting has one.
    EXPECT_EQ(second.folder(), albums.path());
    ASSERT_TRUE(second.openFolder(programFolder.path()));
    control<QPushButton>(second, "Command2")->click();
    EXPECT_EQ(albumFolder(), chosen);

    main->saveSettings();
    EXPECT_TRUE(settingsBytes().startsWith((chosen + "\r\n").toUtf8())) << settingsBytes().toStdString();
}

TEST_F(AlbumWiringTest, AShownWindowIsBroughtBackNotMadeAgain)
{
    AlbumFolderDialog* dialog = &folderDialog();
    // Comparing addresses shows that the menu entry gave back the same object and not a second
    // window that looks alike.
    EXPECT_EQ(&folderDialog(), dialog);
    AlbumListWindow* list = &albumList();
    EXPECT_EQ(&albumList(), list);
}

TEST_F(AlbumWiringTest, DoubleClickOpensTheAlbumUnderItsTitleAndTheListStaysOpen)
{
    put("Rock.m3l", "a.mp3\r\n/music/b.mp3\r\n");
    put("Jazz.m3l", "c.mp3\r\n");
    main->settings().setAlbumFolder(albums.path() + '/');
    // This old entry shows that opening an album replaces the track list: it must be missing from
    // the texts afterwards.
    main->trackList().addEntry(QStringLiteral("/old.mp3"));

    AlbumListWindow& list = albumList();
    ASSERT_EQ(list.albums(), (QStringList{"Jazz.m3l", "Rock.m3l"}));
    doubleClick(list, 1);
    // Row 1 is Rock.m3l, as the names are sorted. Its relative "a.mp3" gets the album folder in
    // front, while "/music/b.mp3" is absolute and stays as it is.
    EXPECT_EQ(texts(), (QStringList{albums.path() + "/a.mp3", "/music/b.mp3"}));
    EXPECT_EQ(window().windowTitle(), "Quorvane - [Rock.m3l]");
    EXPECT_FALSE(main->lengthReader().isReading()) << "no length reads unless allowed";
    EXPECT_TRUE(main->trackList().length(1).isEmpty());

    doubleClick(list, 0);
    EXPECT_EQ(texts(), (QStringList{albums.path() + "/c.mp3"}));
    EXPECT_EQ(window().windowTitle(), "Quorvane - [Jazz.m3l]");
    EXPECT_TRUE(list.isVisible());
}

TEST_F(AlbumWiringTest, LengthsAreReadWhenTrackTimeReadsAreAllowed)
{
    put("One.m3l", QByteArray(QUORVANE_FIXTURES "/cbr.mp3\r\n"));
    main->settings().setAlbumFolder(albums.path() + '/');
    // Must be switched on before the album is opened, because opening is what starts the length
    // reads. They run in the background, so the test waits before it looks at the length.
    control<QAction>(window(), "mnuttr")->setChecked(true);
    doubleClick(albumList(), 0);
    ASSERT_EQ(main->trackList().count(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main->lengthReader().isReading(); }, 10000));
    EXPECT_FALSE(main->trackList().length(1).isEmpty());
}

TEST_F(AlbumWiringTest, ListReadWithoutAWindowIsTheOneTheMenuShowsAndWindowsEndWithTheMainWindow)
{
    put("A.m3l", "");
    main->settings().setAlbumFolder(albums.path() + '/');
    main->albums().listAlbums();
    waitForListing();
    EXPECT_EQ(main->albums().albumList(), QStringList{"A.m3l"});
    EXPECT_EQ(main->albums().albumListWindow(), nullptr) << "the list needs no window";

    // Listed once: a file added later does not show until the list window is made again.
    put("B.m3l", "");
    // The pointer turns null when the window is destroyed, so the last check can ask about the
    // window without touching freed memory.
    QPointer<AlbumListWindow> shown = &albumList();
    EXPECT_EQ(shown->albums(), QStringList{"A.m3l"});
    EXPECT_EQ(main->albums().albumList(), QStringList{"A.m3l"});

    main.reset();
    EXPECT_TRUE(shown.isNull());
}

TEST_F(AlbumWiringTest, AClosedListIsMadeAfreshFromTheCurrentFolder)
{
    put("A.m3l", "");
    main->settings().setAlbumFolder(albums.path() + '/');
    QPointer<AlbumListWindow> first = &albumList();
    first->close();
    // Closing only schedules the window's deletion. Without this step the next menu call could
    // still meet the old window and its list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    put("B.m3l", "");
    EXPECT_EQ(albumList().albums(), (QStringList{"A.m3l", "B.m3l"}));
}

// A big album folder is listed off the UI thread: the window shows at once and fills when the listing comes in;
// then typing a name's first letters finds that album.
TEST_F(AlbumWiringTest, TheWindowShowsAtOnceAndFillsWhenTheFolderIsListed)
{
    putEmpty(QStringLiteral("Artist %1 - Album.m3l"), 2000);
    put("Rock.m3l", "a.mp3\r\n");
    main->settings().setAlbumFolder(albums.path() + '/');

    // The menu entry is triggered directly because albumList() would wait for the listing. No
    // events are handled before the checks below, so the result cannot have arrived and the count
    // is still 0.
    control<QAction>(window(), "mnuquick")->trigger();
    AlbumListWindow* form = main->albums().albumListWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->albumCount(), 0) << "the window did not wait for the listing";
    EXPECT_TRUE(main->albums().albumListModel().isListing());

    // The 2000 numbered lists and Rock.m3l make 2001, and Rock sorts last, at index 2000.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->albumCount() == 2001; }, 10000)) << form->albumCount();
    EXPECT_EQ(form->album(2000), "Rock.m3l");
    auto* view = control<QListView>(*form, "File1");
    // Typed keys go to the widget with the focus, so the window is made active and the view
    // focused first. "ro" fits Rock.m3l alone, as the other names begin with "Artist".
    form->activateWindow();
    view->setFocus();
    QTest::keyClicks(view, "ro");
    EXPECT_EQ(view->currentIndex().data().toString(), "Rock.m3l");
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(window().windowTitle(), "Quorvane - [Rock.m3l]");
}

// Closing the album list window or the main window while the folder is being listed waits for nothing; a window
// opened again lists the folder afresh, and the listing dropped never lands in it.
TEST_F(AlbumWiringTest, ClosingWhileTheFolderIsListedIsSafe)
{
    putEmpty(QStringLiteral("Old %1.m3l"), 2000);
    main->settings().setAlbumFolder(albums.path() + '/');

    control<QAction>(window(), "mnuquick")->trigger();
    QPointer<AlbumListWindow> first = main->albums().albumListWindow();
    ASSERT_FALSE(first.isNull());
    // The close has to fall within the listing, so this stops the test if the listing is already
    // over.
    ASSERT_TRUE(main->albums().albumListModel().isListing());
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    QTemporaryDir other;
    ASSERT_TRUE(textlines::writeFileWhole(QDir(other.path()).filePath("New.m3l"), ""));
    main->settings().setAlbumFolder(other.path() + '/');
    // One listing at a time, in order: the old one's result, if it had one, came (and was dropped) before this.
    EXPECT_EQ(albumList().albums(), QStringList{"New.m3l"});
    // Delivers any result still queued, so a late listing of the old folder would replace
    // "New.m3l" before the next check.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(main->albums().albumListWindow()->albums(), QStringList{"New.m3l"}) << "the old listing landed";

    main->albums().albumListWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    control<QAction>(window(), "mnuquick")->trigger();
    ASSERT_TRUE(main->albums().albumListModel().isListing());
    // Closes and destroys the main window with a listing under way, then handles the remaining
    // events, so that a result sent to a destroyed object would surface in this test.
    window().close();
    main.reset();
    QCoreApplication::sendPostedEvents();
}

} // namespace
