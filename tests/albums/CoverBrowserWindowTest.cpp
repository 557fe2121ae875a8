// The cover browser window: its cells at scroll positions, its pictures and its clicks.
#include "albums/CoverBrowserWindow.h"
#include "albums/AlbumFolder.h"
#include "albums/CoverLoader.h"

#include "AlbumTestFolder.h"

#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWheelEvent>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// Members are built top to bottom and destroyed bottom to top, and the order matters: the cache
// path comes from cacheHome, and the window is handed the loader, so the loader has to exist
// before the window and outlive it.
class CoverBrowserWindowTest : public ::testing::Test {
protected:
    AlbumTestFolder folder;
    QString albumFolder() const { return folder.path("albums/"); }
    QTemporaryDir cacheHome;
    CoverLoader covers{CoverDiscovery(), ThumbnailCache(cacheHome.path())};
    // The two lambdas run when the window asks for them, so albums a test writes after the window
    // is built are still found by its load.
    CoverBrowserWindow form{
        {[this] { return albumfolder::listAlbums(albumFolder()); }, [this] { return albumFolder(); }}, covers};

    // Runs `command` (a page fill) and waits until its pictures have all arrived.
    template <typename Command> void andWaitForCovers(Command command)
    {
        // wait() returns true only for a signal that arrives while it is waiting, so the command
        // may start a page but has to leave its end to the event loop. A failed assertion here
        // leaves this helper only; the calling test goes on.
        QSignalSpy loaded(&covers, &CoverLoader::pageLoaded);
        command();
        ASSERT_TRUE(loaded.wait(5000));
    }

    void makeAlbums(int count)
    {
        // Two digits keep name order and number order the same. A later call with a larger count
        // writes the first albums again and adds the rest.
        for (int i = 0; i < count; ++i)
            folder.writeFile(QStringLiteral("albums/Album %1.m3l").arg(i, 2, 10, QLatin1Char('0')));
        // With a count of 0 the loop writes nothing, and this still leaves an empty folder to
        // list.
        folder.makeFolder("albums");
    }
    // Cell k's controls, by the names tests and screen readers know them by.
    QLabel* albumName(int k) const { return form.findChild<QLabel*>(QStringLiteral("Label1(%1)").arg(k)); }
    QLabel* coverPicture(int k) const { return form.findChild<QLabel*>(QStringLiteral("Image1(%1)").arg(k)); }
    QScrollBar* scrollBar() const { return form.findChild<QScrollBar*>(QStringLiteral("VScroll1")); }

    // The names the 15 cells show, as album numbers; -1 for an empty cell.
    std::vector<int> shownAlbums() const
    {
        std::vector<int> shown;
        for (int k = 0; k < coverpage::kCellCount; ++k) {
            const QString name = albumName(k)->text();
            shown.push_back(name.isEmpty() ? -1 : name.mid(6).toInt());
        }
        return shown;
    }
    static std::vector<int> expected(int firstCell, int firstAlbum, int count)
    {
        // All cells start empty, then count of them are numbered: expected(3, 0, 5) puts albums 0
        // to 4 in cells 3 to 7. The index is not checked, so firstCell + count must not pass
        // kCellCount.
        std::vector<int> cells(coverpage::kCellCount, -1);
        for (int i = 0; i < count; ++i)
            cells[static_cast<std::size_t>(firstCell + i)] = firstAlbum + i;
        return cells;
    }
    void saveImage(const QString& relative, const QSize& size, const QColor& colour, const char* format)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        folder.makeFolder(QFileInfo(relative).path());
        ASSERT_TRUE(image.save(folder.path(relative), format)) << relative.toStdString();
    }
};

TEST_F(CoverBrowserWindowTest, CellsFollowTheScrollBarFromItsRangeSetAtLoad)
{
    using Action = QAbstractSlider::SliderAction;
    // The maximum is the album count less 13, and cell k shows album position + k where there is
    // one. With 20 albums at position 7, cells 0 to 12 show albums 7 to 19 and two stay empty;
    // with 5 albums at -3, cell 3 is the first to show one.
    const struct {
        int albums;
        std::vector<Action> moves;
        int maximum;
        int position;
        std::vector<int> cells;
    } cases[] = {
        {0, {}, -13, 0, expected(0, 0, 0)},
        {20, {}, 7, 0, expected(0, 0, 15)},
        {20, {QAbstractSlider::SliderToMaximum}, 7, 7, expected(0, 7, 13)},
        {40, {QAbstractSlider::SliderSingleStepAdd}, 27, 3, expected(0, 3, 15)},
        {40, {QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderSingleStepSub}, 27, 12, expected(0, 12, 15)},
        // Fewer than 13 albums: the thumb moves down into negative positions.
        {5, {QAbstractSlider::SliderSingleStepAdd}, -8, -3, expected(3, 0, 5)},
        {5, {QAbstractSlider::SliderToMaximum}, -8, -8, expected(8, 0, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.albums << " albums, position " << c.position);
        // The cases share one window and one folder, so the albums of the case before have to go,
        // or 40 would still be there when 5 are wanted.
        QDir(albumFolder()).removeRecursively();
        makeAlbums(c.albums);
        // The load sets the range and returns to position 0, where the moves start: a page step of
        // 15 and a single step back of 3 end at 12.
        form.load();
        for (const Action move : c.moves)
            scrollBar()->triggerAction(move);

        EXPECT_EQ(form.scrollMaximum(), c.maximum);
        EXPECT_EQ(form.scrollPosition(), c.position);
        EXPECT_EQ(shownAlbums(), c.cells);
    }
}

TEST_F(CoverBrowserWindowTest, RangeKeepsTheCountOfLoadWhileTheCellsShowTheListAsItIsNow)
{
    makeAlbums(20);
    form.load();
    scrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // No load follows these ten extra albums. The next step goes from 3 to 6, inside the old
    // maximum of 20 - 13 = 7, yet the last cell then shows album 20, which only a fresh listing
    // can contain.
    makeAlbums(30);
    scrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);

    EXPECT_EQ(scrollBar()->maximum(), 7);
    EXPECT_EQ(shownAlbums(), expected(0, 6, 15));

    form.load(); // a load starts again at the top with the new count
    EXPECT_EQ(form.scrollPosition(), 0);
    EXPECT_EQ(form.scrollMaximum(), 17);
}

TEST_F(CoverBrowserWindowTest, PicturesFillTheirSquareAndAnUnreadablePictureLeavesOnlyTheName)
{
    const QSize square = coverPicture(0)->size();
    // The album names are chosen so that alphabetical order puts them in cells 0 to 4, in the
    // order of the table below.
    folder.writeFile("albums/Bmp.m3l");
    saveImage("albums/Bmp.bmp", {300, 40}, Qt::red, "BMP"); // not square: stretched, not letterboxed
    folder.writeFile("albums/Broken.m3l");
    folder.writeFile("albums/Broken.jpg", "not a picture at all");
    folder.writeFile("albums/Folder.m3l", "artist/Disk 1/01.mp3\r\n");
    saveImage("albums/artist/cover.jpg", {64, 64}, Qt::green, "JPG");
    folder.writeFile("albums/None.m3l", "/nowhere/at/all.mp3\r\n");
    folder.writeFile("albums/Png.m3l");
    saveImage("albums/Png.jpg", {10, 20}, Qt::blue, "PNG"); // named as a JPEG, read by its content

    andWaitForCovers([this] { form.load(); });

    const struct {
        QString name;
        std::optional<QColor> colour;
    } cells[] = {{"Bmp", Qt::red}, {"Broken", {}}, {"Folder", Qt::green}, {"None", {}}, {"Png", Qt::blue}};
    for (std::size_t k = 0; k < std::size(cells); ++k) {
        SCOPED_TRACE(cells[k].name.toStdString());
        EXPECT_EQ(albumName(k)->text(), cells[k].name);
        EXPECT_EQ(coverPicture(k)->accessibleName(), cells[k].name);
        const QImage shown = coverPicture(k)->pixmap().toImage();
        if (!cells[k].colour) {
            EXPECT_TRUE(shown.isNull());
            EXPECT_TRUE(coverPicture(k)->accessibleDescription().isEmpty());
            continue;
        }
        ASSERT_EQ(shown.size(), square);
        EXPECT_EQ(coverPicture(k)->accessibleDescription(), "cover");
        // Opposite corners prove the stretch: 300 by 40 fitted into the square with its
        // proportions kept would leave bands above and below, and these two pixels would not be
        // red. The margin of 24 allows for the loss in JPEG files.
        for (const QPoint p : {QPoint(0, 0), QPoint(square.width() - 1, square.height() - 1)}) {
            const QColor pixel = shown.pixelColor(p);
            const QColor want = *cells[k].colour;
            EXPECT_NEAR(pixel.red(), want.red(), 24);
            EXPECT_NEAR(pixel.green(), want.green(), 24);
            EXPECT_NEAR(pixel.blue(), want.blue(), 24);
        }
    }

    // A cell that showed a picture and then shows an album without one is cleared.
    QFile::remove(folder.path("albums/Bmp.bmp"));
    andWaitForCovers([this] { form.fillPage(0); });
    EXPECT_TRUE(coverPicture(0)->pixmap().isNull());
    EXPECT_EQ(albumName(0)->text(), "Bmp");
}

TEST_F(CoverBrowserWindowTest, ClickOnAPictureOrNameAsksForItsAlbumAndAnEmptyCellForNothing)
{
    makeAlbums(2);
    form.load();
    QSignalSpy chosen(&form, &CoverBrowserWindow::albumChosen);

    QTest::mouseClick(coverPicture(1), Qt::LeftButton);
    QTest::mouseClick(albumName(1), Qt::LeftButton);
    QTest::mouseClick(albumName(0), Qt::RightButton);
    QTest::mouseClick(coverPicture(2), Qt::LeftButton);
    QTest::mouseClick(albumName(14), Qt::LeftButton);

    // Cells 2 and 14 are empty with two albums and the right button does not count, so two of the
    // five clicks remain. This must be an assertion that stops the test, because at(1) needs a
    // second entry.
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen.at(0).at(0).toString(), "Album 01.m3l");
    EXPECT_EQ(chosen.at(1).at(0).toString(), "Album 01.m3l");
}

TEST_F(CoverBrowserWindowTest, WheelOverTheCellsMovesTheScrollBarARowANotch)
{
    makeAlbums(40);
    form.load();
    // The angle is in eighths of a degree, 120 to a notch, and negative turns scroll down.
    // sendEvent delivers before it returns, so the position can be checked at once.
    const auto turn = [this](QWidget* over, int angle) {
        QWheelEvent wheel(QPointF(5, 5), over->mapToGlobal(QPointF(5, 5)), {}, {0, angle}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &wheel);
    };
    turn(coverPicture(4), -240); // two notches down
    EXPECT_EQ(form.scrollPosition(), 6);
    EXPECT_EQ(shownAlbums(), expected(0, 6, 15));
    turn(albumName(0), 60); // half a notch up, then the other half
    EXPECT_EQ(form.scrollPosition(), 6);
    // The two halves add up to one notch, which moves one row of 3 albums: 6 - 3 = 3.
    turn(albumName(0), 60);
    EXPECT_EQ(form.scrollPosition(), 3);
    turn(scrollBar(), -120); // the same over the bar itself
    EXPECT_EQ(form.scrollPosition(), 6);
    turn(&form, 1200); // past the top
    EXPECT_EQ(form.scrollPosition(), 0);
}

TEST_F(CoverBrowserWindowTest, APictureOfAPageLeftBeforeItArrivedNeverLandsInACell)
{
    // Album NN's cover is grey NN * 8. Album 00's cover is found through its play-list, whose
    // reading is held up until the next page has all its pictures.
    makeAlbums(30);
    for (int a = 0; a < 30; ++a)
        saveImage(QStringLiteral("albums/Album %1.jpg").arg(a, 2, 10, QLatin1Char('0')), {64, 64},
                  QColor(a * 8, a * 8, a * 8), "JPG");
    folder.makeFolder("albums/tracks/00");
    // With a picture of its own, album 00 would be settled without its play-list being read, and
    // nothing would be held up.
    ASSERT_TRUE(QFile::rename(folder.path("albums/Album 00.jpg"), folder.path("albums/tracks/00/cover.jpg")));
    folder.writeFile("albums/Album 00.m3l", "tracks/00/01.mp3\r\n");
    // These flags are shared between the test and the thread that reads the play-list, hence
    // atomic. The callback holds them by reference, so they stand before the loader and outlive
    // it.
    std::atomic<bool> reading = false;
    std::atomic<bool> release = false;
    CoverLoader heldUp(CoverDiscovery([&](const QString& path) {
                           if (path.endsWith("Album 00.m3l")) {
                               reading = true;
                               // The wait gives up after about five seconds, so an assertion that
                               // ends the test before release is set does not leave the reader
                               // stuck.
                               for (int waited = 0; !release && waited < 5000; waited += 5)
                                   QThread::msleep(5);
                           }
                           return CoverDiscovery::readFirstLine(path);
                       }),
                       ThumbnailCache(cacheHome.path()));
    CoverBrowserWindow browser(
        {[this] { return albumfolder::listAlbums(albumFolder()); }, [this] { return albumFolder(); }}, heldUp);
    const auto picture = [&browser](int k) {
        return browser.findChild<QLabel*>(QStringLiteral("Image1(%1)").arg(k))->pixmap().toImage();
    };

    QSignalSpy loaded(&heldUp, &CoverLoader::pageLoaded);
    browser.load();
    // The page may be left only once the reading has begun; otherwise album 00 might never be
    // started and there would be no late picture to drop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reading.load(); }, 5000));
    browser.findChild<QScrollBar*>("VScroll1")->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_TRUE(loaded.wait(5000));
    release = true;
    // Album 00's picture arrives, for a page no longer shown, and is dropped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return heldUp.picturesDropped() > 0; }, 5000));

    ASSERT_EQ(browser.scrollPosition(), 15);
    for (int k = 0; k < coverpage::kCellCount; ++k) {
        const QImage shown = picture(k);
        ASSERT_FALSE(shown.isNull()) << k;
        // Neighbouring albums differ by 8 in grey, so a margin of 4 still tells them apart. Cell 0
        // must be near 15 * 8 = 120, while album 00's late picture would make it black.
        EXPECT_NEAR(qGray(shown.pixel(50, 50)), (15 + k) * 8, 4) << "cell " << k;
    }
    EXPECT_EQ(loaded.count(), 1);
}

TEST_F(CoverBrowserWindowTest, WindowAndControlsAreNamedAndPlacedAsTabled)
{
    EXPECT_EQ(form.windowTitle(), "Quick Open With Covers");
    EXPECT_EQ(form.size(), QSize(820, 512));
    EXPECT_EQ(form.objectName(), "Form4");
    ASSERT_NE(scrollBar(), nullptr);
    EXPECT_EQ(scrollBar()->geometry(), QRect(804, 0, 16, 511));
    EXPECT_EQ(scrollBar()->singleStep(), 3);
    EXPECT_EQ(scrollBar()->pageStep(), 15);
    EXPECT_EQ(scrollBar()->accessibleName(), "Scroll albums");
    for (int k = 0; k < coverpage::kCellCount; ++k) {
        ASSERT_NE(coverPicture(k), nullptr) << k;
        ASSERT_NE(albumName(k), nullptr) << k;
    }
    // The left cell of a row stands 45 twips (3 px) above the other two.
    EXPECT_EQ(coverPicture(3)->geometry(), QRect(6, 105, 100, 100));
    EXPECT_EQ(coverPicture(4)->geometry(), QRect(273, 108, 100, 100));
    EXPECT_EQ(albumName(4)->geometry(), QRect(375, 108, 157, 100));
    EXPECT_EQ(albumName(0)->text(), "ARTIST - ALBUM"); // until the window loads
}

} // namespace
