// Under a dark desktop palette every text stays legible: a colour the window tables fix comes with the
// background fixed with it, and everything else follows the palette.
#include "albums/CoverBrowserWindow.h"
#include "albums/CoverLoader.h"
#include "app/SplashWindow.h"
#include "app/mainwindow/MainWindow.h"
#include "common/ColourContrast.h"
#include "common/Controls.h"
#include "tracklist/AddFolderWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The part of `window`'s picture that `widget` covers.
QRect areaOf(const QWidget& window, const QWidget& widget)
{
    return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

QImage shown(QWidget& window)
{
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return window.grab().toImage();
}

TEST(DarkPalette, FixedTextColoursKeepTheirBackgroundAndPaletteTextFollowsThePalette)
{
    const ApplicationPaletteScope dark(darkDesktopPalette());

    MainWindow main(nullptr);
    const QImage mainShown = shown(main);
    // Maroon, as the tables fix it, on a light face; "Track:" beside it follows the palette.
    EXPECT_GE(drawnContrast(mainShown, areaOf(main, *control<QLabel>(main, "Label9"))), 4.5);
    EXPECT_GE(drawnContrast(mainShown, areaOf(main, *control<QLabel>(main, "Label15"))), 4.5);

    // The Add Dir file list's silver gets its text colour with it.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile(folder.filePath("Harbour Lights.mp3")).open(QIODevice::WriteOnly);
    AddFolderWindow addFolder(folder.path());
    auto* files = control<QListWidget>(addFolder, "File1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return files->count() == 1; }, 5000));
    const QImage addShown = shown(addFolder);
    EXPECT_EQ(addShown.pixelColor(areaOf(addFolder, *files->viewport()).topLeft() + QPoint(1, 1)),
              QColor(192, 192, 192));
    const QRect row =
        files->visualItemRect(files->item(0)).translated(files->viewport()->mapTo(&addFolder, QPoint(0, 0)));
    EXPECT_GE(drawnContrast(addShown, row), 4.5);

    // The cover browser's light grey name cells and the splash's purple title.
    QTemporaryDir cache;
    CoverLoader covers{CoverDiscovery(), ThumbnailCache(cache.path())};
    CoverBrowserWindow browser({}, covers);
    const QImage browserShown = shown(browser);
    EXPECT_GE(drawnContrast(browserShown, areaOf(browser, *control<QLabel>(browser, "Label1(0)"))), 4.5);
    SplashWindow splash;
    splash.load();
    const QImage splashShown = shown(splash);
    EXPECT_GE(drawnContrast(splashShown, areaOf(splash, *control<QLabel>(splash, "lblProductName"))), 4.5);
    EXPECT_GE(drawnContrast(splashShown, areaOf(splash, *control<QLabel>(splash, "lblVersion"))), 4.5);
}

} // namespace
