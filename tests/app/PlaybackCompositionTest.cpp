// The playback side of the main window as the composition builds it: the shutdown count-down uses
// the request it was handed, and the session is saved right before that request.
#include "app/MainComposition.h"
#include "app/mainwindow/MainWindow.h"
#include "app/wiring/PlaybackWiring.h"
#include "common/Controls.h"
#include "common/FakeShutdownRequest.h"
#include "timedplay/ShutdownCountdownWindow.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Reads the last-list file at the moment of the request: what a power-off would leave on disk.
struct LastListAtRequest : ShutdownRequest {
    void requestPowerOff() override
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            onDisk = file.readAll();
        settingsOnDisk = QFile::exists(QFileInfo(path).dir().filePath("settings.ini"));
    }
    QString path;
    QByteArray onDisk;
    bool settingsOnDisk = false;
};

TEST(PlaybackComposition, TheAutomaticShutdownWritesBothFilesRightBeforeItsRequest)
{
    QTemporaryDir programFolder;
    ASSERT_TRUE(programFolder.isValid());
    std::mt19937 random(1);
    LastListAtRequest shutdown;
    shutdown.path = programFolder.filePath("lastm3l.dat");
    MainComposition main(random, programFolder.path(), &shutdown);
    main.trackList().addEntry(programFolder.filePath("missing.wav"));
    // Selected with the option group's notices held back, so that no settings write happens on the way.
    auto* shutdownOption = control<QRadioButton>(main.window(), "Option1(2)");
    {
        const QSignalBlocker quiet(shutdownOption->group());
        shutdownOption->setChecked(true);
    }
    main.playback().controller().stateForTesting().currentIndex = 1;

    main.playback().controller().trackEnded(); // Normal, the last entry: the shutdown ending
    ShutdownCountdownWindow* countdown = main.playback().shutdownWindow();
    ASSERT_NE(countdown, nullptr);
    control<QTimer>(*countdown, "Timer1")->stop();
    for (int tick = 1; tick <= 100; ++tick)
        countdown->tick();
    EXPECT_EQ(QDir(programFolder.path()).entryList(QDir::Files), QStringList{})
        << "written before the count-down ended";
    countdown->tick();

    EXPECT_TRUE(shutdown.settingsOnDisk);
    EXPECT_TRUE(shutdown.onDisk.contains(programFolder.filePath("missing.wav").toUtf8())) << shutdown.onDisk.data();
    EXPECT_FALSE(main.isClosed()) << "the main window does not close on this path";
}

TEST(PlaybackComposition, TransportPicturesAreDrawnAsSpecified)
{
    QTemporaryDir programFolder;
    std::mt19937 random(1);
    FakeShutdownRequest shutdown;
    MainComposition main(random, programFolder.path(), &shutdown);
    struct Picture {
        const char* name;
        QPoint inside;
        QColor colour;
        QPoint outline;
    };
    // A point well inside each shape (the play triangle's green, the pause bars' blue, the stop
    // square's red) and one on its black outline at the left.
    const Picture pictures[] = {{"Play", {12, 16}, QColor(0, 128, 0), {6, 16}},
                                {"Pause", {10, 16}, QColor(0, 0, 255), {7, 16}},
                                {"Stop", {16, 16}, QColor(255, 0, 0), {5, 16}}};
    for (int i = 0; i < 3; ++i) {
        QToolButton* button = control<QToolButton>(main.window(), QStringLiteral("Picture2(%1)").arg(i));
        EXPECT_EQ(button->accessibleName(), pictures[i].name);
        const QImage image = button->icon().pixmap(32, 32).toImage();
        ASSERT_EQ(image.size(), QSize(32, 32)) << i;
        EXPECT_EQ(image.pixelColor(pictures[i].inside), pictures[i].colour) << i;
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << i;            // transparent surround
        EXPECT_EQ(image.pixelColor(5, 16).rgb() & 0xffffff, 0u) << i; // black outline at the left edge
    }
}

} // namespace
