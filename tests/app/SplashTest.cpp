// The splash window: its lines, and the three ways it closes (a character key, a click on the
// frame, picture or a label, and its 2000 ms timer), each announced once.
#include "app/SplashWindow.h"
#include "common/Controls.h"

#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class SplashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        splash.load();
        splash.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    }
    // Closed exactly once, and hidden.
    void expectClosed()
    {
        EXPECT_EQ(closing.count(), 1);
        EXPECT_FALSE(splash.isVisible());
    }
    void expectOpen()
    {
        EXPECT_EQ(closing.count(), 0);
        EXPECT_TRUE(splash.isVisible());
    }

    SplashWindow splash;
    QSignalSpy closing{&splash, &SplashWindow::closing};
};

TEST_F(SplashTest, ShowsVersionAndProductLines)
{
    EXPECT_EQ(control<QLabel>(splash, "lblVersion")->text(), "Version 3.0.7");
    EXPECT_EQ(control<QLabel>(splash, "lblProductName")->text(), "Quorvane");
    EXPECT_EQ(control<QLabel>(splash, "lblPlatform")->text(), "LINUX");
    for (QLabel* label : {control<QLabel>(splash, "lblCompanyProduct"), control<QLabel>(splash, "lblProductName"),
                          control<QLabel>(splash, "lblPlatform"), control<QLabel>(splash, "lblVersion"),
                          control<QLabel>(splash, "lblCopyright"), control<QLabel>(splash, "lblCompany")}) {
        EXPECT_FALSE(label->text().isEmpty()) << label->objectName().toStdString();
        EXPECT_EQ(label->accessibleName(), label->text());
        // Auto-size labels grow to their text; none is cut off.
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
    }
    EXPECT_FALSE(splash.windowFlags() & Qt::WindowTitleHint);
}

TEST_F(SplashTest, CharacterKeyCloses)
{
    QTest::keyClick(&splash, Qt::Key_A);
    expectClosed();
}

TEST_F(SplashTest, KeysWithoutACharacterDoNotClose)
{
    for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Left, Qt::Key_F1, Qt::Key_PageDown})
        QTest::keyClick(&splash, key);
    expectOpen();
    QTest::keyClick(&splash, Qt::Key_Return); // Enter produces a character
    expectClosed();
}

TEST(Splash, ClickOnFramePictureOrAnyLabelCloses)
{
    const char* targets[] = {"Frame1",      "imgLogo",    "lblCompanyProduct", "lblProductName",
                             "lblPlatform", "lblVersion", "lblCopyright",      "lblCompany"};
    for (const char* target : targets) {
        SplashWindow splash;
        QSignalSpy closing(&splash, &SplashWindow::closing);
        splash.load();
        splash.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
        auto* widget = splash.findChild<QWidget*>(QString::fromLatin1(target));
        ASSERT_NE(widget, nullptr) << target;
        // Near the top left corner: inside every one of them, even the frame with its children.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(closing.count(), 1) << target;
        EXPECT_FALSE(splash.isVisible()) << target;
    }
}

TEST_F(SplashTest, ClickOutsideTheFrameDoesNotClose)
{
    // The outline's margin, left of the frame.
    QTest::mouseClick(&splash, Qt::LeftButton, {},
                      QPoint(control<QWidget>(splash, "Frame1")->x() / 2, splash.height() / 2));
    expectOpen();
}

TEST_F(SplashTest, TimerOfTwoSecondsCloses)
{
    ASSERT_TRUE(control<QTimer>(splash, "Timer1")->isActive());
    EXPECT_EQ(control<QTimer>(splash, "Timer1")->interval(), 2000);
    // Fire the timer's tick at once instead of waiting for it.
    ASSERT_TRUE(QMetaObject::invokeMethod(control<QTimer>(splash, "Timer1"), "timeout", Qt::DirectConnection));
    expectClosed();
    EXPECT_FALSE(control<QTimer>(splash, "Timer1")->isActive());
}

TEST_F(SplashTest, ClosingTwiceAnnouncesOnce)
{
    QTest::keyClick(&splash, Qt::Key_Space);
    splash.close();
    ASSERT_TRUE(QMetaObject::invokeMethod(control<QTimer>(splash, "Timer1"), "timeout", Qt::DirectConnection));
    expectClosed();
}

} // namespace
