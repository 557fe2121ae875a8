/*
 * Tests a twenty-second shutdown count-down at two levels: the bare counter with its colours and
 * texts, and the window around it with its timer, labels, keys and clicks. The tests call tick()
 * by hand, so the count runs through without waiting for the 200 ms timer. A fake request stands
 * in for the system, and the save callbacks write into that fake's log, so one list shows both
 * what happened and in which order. A window that is done hides at once but is destroyed only when
 * deferred deletes run, so its last state is checked before that.
 */
#include "common/FakeShutdownRequest.h"
#include "timedplay/ShutdownCountdown.h"
#include "timedplay/ShutdownCountdownWindow.h"

#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QColor kRed(255, 0, 0), kWhite(255, 255, 255), kNavy(0, 0, 128), kBlack(0, 0, 0);

// The window's controls, found by the names tests and screen readers know them by.
QLabel* label(QWidget* window, const char* objectName)
{
    auto* found = window->findChild<QLabel*>(QString::fromLatin1(objectName));
    EXPECT_NE(found, nullptr) << objectName;
    return found;
}
QTimer* countdownTimer(QWidget* window)
{
    auto* found = window->findChild<QTimer*>(QStringLiteral("Timer1"));
    EXPECT_NE(found, nullptr);
    return found;
}

TEST(ShutdownCountdown, CountsTwentySecondsAndRequestsOnceAtTheHundredAndFirstTick)
{
    FakeShutdownRequest request;
    ShutdownCountdown countdown(
        request, [&] { request.log << "save"; }, kWhite);
    EXPECT_EQ(countdown.countdownText(), "Shutdown in T-20 seconds");

    // Tick numbers at which the figure changes: 6 (1.2 s), then every 5 ticks.
    for (int tick = 1; tick <= 100; ++tick) {
        // ASSERT stops at the first wrong tick, as a count that has slipped would fail on the
        // later ones too.
        ASSERT_EQ(countdown.tick(), ShutdownCountdown::Result::Counting) << tick;
        // Integer division holds each figure for five ticks: ticks 6 to 10 give 19, tick 11 gives
        // 18, and ticks 96 to 100 give 19 - 18 = 1.
        const int expected = tick < 6 ? 20 : 19 - (tick - 6) / 5;
        ASSERT_EQ(countdown.countdownText(), QString("Shutdown in T-%1 seconds").arg(expected)) << tick;
        // Tick 96 is the first to show 1 but still belongs to the flashing: it is even, so red.
        // Navy starts at 97.
        if (tick <= 96) {
            // Flashing: white on odd ticks, red on even ones; the window stays black.
            EXPECT_EQ(countdown.warningBackground(), tick % 2 ? kWhite : kRed) << tick;
            EXPECT_EQ(countdown.warningTextColour(), tick % 2 ? kRed : kWhite) << tick;
            EXPECT_EQ(countdown.windowBackground(), kBlack) << tick;
        } else {
            // From the tick after the figure became 1 (19.4 s): navy.
            EXPECT_EQ(countdown.warningBackground(), kNavy) << tick;
            EXPECT_EQ(countdown.warningTextColour(), kWhite) << tick;
            EXPECT_EQ(countdown.windowBackground(), kNavy) << tick;
        }
    }
    EXPECT_EQ(countdown.countdownText(), "Shutdown in T-1 seconds");
    // An empty log after 100 ticks shows that the save does not come early either; both entries
    // appear within tick 101.
    EXPECT_EQ(request.log, QStringList{});
    EXPECT_EQ(countdown.tick(), ShutdownCountdown::Result::PoweringOff);
    EXPECT_EQ(countdown.countdownText(), "Shutdown in T-0 seconds");
    // The session is saved right before the request, as a normal closing would have saved it.
    EXPECT_EQ(request.log, (QStringList{"save", "request"}));
    // A tick after the end repeats the result but must not send a second request.
    EXPECT_EQ(countdown.tick(), ShutdownCountdown::Result::PoweringOff);
    EXPECT_EQ(request.requests, 1);
}

TEST(ShutdownCountdown, ARefusedRequestIsReportedWithTheSystemsReasonAndNotRepeated)
{
    FakeShutdownRequest request;
    // A text here makes the fake refuse; left empty, it accepts.
    request.refusalText = "Access denied";
    ShutdownCountdown countdown(
        request, [&] { request.log << "save"; }, kWhite);
    for (int tick = 1; tick <= 100; ++tick)
        countdown.tick();
    // The refusal comes back from the same tick that made the request, the 101st.
    EXPECT_EQ(countdown.tick(), ShutdownCountdown::Result::Refused);
    EXPECT_EQ(countdown.refusal(), "Access denied");
    EXPECT_EQ(ShutdownCountdown::refusedText(countdown.refusal()), "COULD NOT SHUT DOWN THE COMPUTER: Access denied");
    EXPECT_EQ(countdown.tick(), ShutdownCountdown::Result::Refused);
    EXPECT_EQ(request.log, (QStringList{"save", "request"}));
}

// Owns the window and counts what it reports through its callbacks, which are given by position:
// raise, save, end, refused. They capture this rig, so a copied or moved rig would leave them
// writing to the old one.
struct WindowRig {
    explicit WindowRig(QString refusal = {})
    {
        request.refusalText = std::move(refusal);
        window = new ShutdownCountdownWindow(request, {[this] { ++raises; }, [this] { request.log << "save"; },
                                                       [this] { ++ends; },
                                                       [this](const QString& reason) { refusals << reason; }});
        window->start();
    }
    // Deletes the window before the members its callbacks use go away. If the window has already
    // deleted itself, the QPointer is null and the delete does nothing.
    ~WindowRig() { delete window.data(); }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            window->tick();
    }
    // Runs the pending deferred deletes, then tells whether the window is gone. It therefore
    // changes state: raw pointers to the window must not be used after it returns true. A refusal
    // also ends in true, not just a cancel.
    bool cancelled()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }
    FakeShutdownRequest request;
    QPointer<ShutdownCountdownWindow> window;
    int raises = 0;
    int ends = 0;
    QStringList refusals;
};

TEST(ShutdownCountdownWindow, LooksAsDesigned)
{
    WindowRig rig;
    EXPECT_EQ(rig.window->windowTitle(), "AUTO SYSTEM SHUTDOWN");
    EXPECT_EQ(rig.window->size(), QSize(535, 293));
    EXPECT_EQ(label(rig.window, "Label1")->text(), "WARNING!");
    EXPECT_EQ(label(rig.window, "Label3")->text(), "(Press any key to cancel)");
    EXPECT_TRUE(label(rig.window, "Label2")->wordWrap());
    EXPECT_EQ(countdownTimer(rig.window)->interval(), 200);
    EXPECT_TRUE(countdownTimer(rig.window)->isActive());
    EXPECT_TRUE(rig.window->isVisible());
    // The client rect is 535 x 293, so its centre is (267, 146); with a screen centre of (959,
    // 539) the top left corner must be (692, 393).
    const QRect screen = rig.window->screen()->availableGeometry();
    // Centred by its client size, before the window has a frame.
    EXPECT_EQ(rig.window->frameGeometry().topLeft(), screen.center() - rig.window->rect().center());
}

TEST(ShutdownCountdownWindow, RunsOutSavesRequestsOnceAndEndsTheProgram)
{
    WindowRig rig;
    rig.ticks(100);
    EXPECT_EQ(label(rig.window, "Label2")->text(), "Shutdown in T-1 seconds");
    EXPECT_EQ(rig.ends, 0);
    rig.ticks(1);
    EXPECT_EQ(rig.request.log, (QStringList{"save", "request"}));
    EXPECT_EQ(rig.ends, 1);
    EXPECT_FALSE(countdownTimer(rig.window)->isActive());
    // Running out is not a cancel, so the main window is not raised.
    EXPECT_EQ(rig.raises, 0);
    EXPECT_EQ(rig.refusals, QStringList{});
}

TEST(ShutdownCountdownWindow, ARefusedRequestLeavesTheProgramRunningAndPassesTheReasonOn)
{
    WindowRig rig("Interactive authentication required.");
    rig.ticks(101);
    EXPECT_EQ(rig.request.log, (QStringList{"save", "request"}));
    EXPECT_EQ(rig.refusals, QStringList{"Interactive authentication required."});
    EXPECT_EQ(rig.ends, 0);
    EXPECT_EQ(rig.raises, 0) << "not a cancel: whoever hears of the refusal shows the main window";
    // Hidden but not yet destroyed: the lines below still dereference the window, until
    // cancelled() runs the deletes.
    ASSERT_FALSE(rig.window.isNull());
    EXPECT_FALSE(rig.window->isVisible());
    EXPECT_FALSE(countdownTimer(rig.window)->isActive());
    EXPECT_TRUE(rig.cancelled()) << "the window deletes itself";
    EXPECT_EQ(rig.request.requests, 1);
}

TEST(ShutdownCountdownWindow, ScreenReadersHearTheCountDownLinesCurrentText)
{
    WindowRig rig;
    QLabel* line = label(rig.window, "Label2");
    const QString role = line->accessibleName();
    EXPECT_FALSE(role.contains("T-")) << "a name that holds a number goes stale";
    EXPECT_EQ(line->accessibleDescription(), "Shutdown in T-20 seconds");
    for (int step = 1; step <= 4; ++step) {
        // 25 ticks are 5 s, so the steps stop at 16, 11, 6 and 1.
        rig.ticks(25);
        EXPECT_EQ(line->accessibleDescription(), line->text()) << step;
    }
    EXPECT_EQ(line->accessibleDescription(), "Shutdown in T-1 seconds");
    EXPECT_EQ(line->accessibleName(), role);
}

TEST(ShutdownCountdownWindow, IsAnAlertThatSaysItsWholeTextAndTheSecondsEveryFive)
{
    WindowRig rig;
    QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(rig.window.data());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
    EXPECT_EQ(alert->text(QAccessible::Name), "WARNING! Shutdown in T-20 seconds. (Press any key to cancel)");
    // Collects a name only when it differs from the last one. The figure reaches 15, 10 and 5 at
    // ticks 26, 51 and 76, so the list ends with four entries although the label changes every
    // second.
    QStringList spoken{alert->text(QAccessible::Name)};
    for (int tick = 0; tick < 100; ++tick) {
        rig.ticks(1);
        if (alert->text(QAccessible::Name) != spoken.last())
            spoken.append(alert->text(QAccessible::Name));
    }
    EXPECT_EQ(spoken, (QStringList{ShutdownCountdown::alertTextFor(20), ShutdownCountdown::alertTextFor(15),
                                   ShutdownCountdown::alertTextFor(10), ShutdownCountdown::alertTextFor(5)}));
}

// Inputs that must each cancel. A new value also needs a place in the loop's list below, or it is
// not tried.
enum class Cancel { CharacterKey, EnterKey, DeleteKey, DeleteKeyAsX, ClickWindow, ClickLabel1, ClickLabel2, CloseBox };

TEST(ShutdownCountdownWindow, CancelPathsTurnGreenHideRaiseTheMainWindowAndRequestNothing)
{
    for (Cancel how : {Cancel::CharacterKey, Cancel::EnterKey, Cancel::DeleteKey, Cancel::DeleteKeyAsX,
                       Cancel::ClickWindow, Cancel::ClickLabel1, Cancel::ClickLabel2, Cancel::CloseBox}) {
        WindowRig rig;
        rig.ticks(25); // 5 s in
        // A plain pointer for the checks below; it dangles once cancelled() has run the deletes,
        // so nothing may use it after that.
        ShutdownCountdownWindow* w = rig.window;
        switch (how) {
        case Cancel::CharacterKey:
            QTest::keyClick(w, Qt::Key_A, Qt::NoModifier);
            break;
        case Cancel::EnterKey:
            QTest::keyClick(w, Qt::Key_Return);
            break;
        case Cancel::DeleteKey: // as QTest sends it, without a text
            QTest::keyClick(w, Qt::Key_Delete);
            break;
        case Cancel::DeleteKeyAsX: // as the X keyboard sends it, with the text U+007F
            QTest::sendKeyEvent(QTest::Press, w, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
            break;
        case Cancel::ClickWindow:
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, 10));
            break;
        case Cancel::ClickLabel1:
            QTest::mouseClick(label(w, "Label1"), Qt::LeftButton);
            break;
        case Cancel::ClickLabel2:
            // The right button here, unlike the other clicks: cancelling does not depend on which
            // button it is.
            QTest::mouseClick(label(w, "Label2"), Qt::RightButton);
            break;
        case Cancel::CloseBox:
            w->close();
            break;
        }
        ASSERT_FALSE(rig.window.isNull()) << int(how); // destroyed only once events run
        EXPECT_FALSE(w->isVisible()) << int(how);
        EXPECT_FALSE(countdownTimer(w)->isActive()) << int(how);
        EXPECT_EQ(w->palette().color(QPalette::Window), QColor(0, 128, 0)) << int(how);
        EXPECT_EQ(label(w, "Label1")->palette().color(QPalette::Window), QColor(0, 128, 0)) << int(how);
        // Exactly one: a path that ran the cancel twice, say once for the key and again on
        // closing, would count 2.
        EXPECT_EQ(rig.raises, 1) << int(how);
        EXPECT_TRUE(rig.cancelled()) << int(how);
        EXPECT_EQ(rig.request.requests, 0) << int(how);
        EXPECT_EQ(rig.ends, 0) << int(how);
    }
}

TEST(ShutdownCountdownWindow, HintLineAndKeysWithoutACharacterDoNotCancel)
{
    WindowRig rig;
    QTest::mouseClick(label(rig.window, "Label3"), Qt::LeftButton);
    // Delete without a text cancels in the test above, while these keys do not, so an empty text
    // alone cannot decide it.
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_F5, Qt::Key_Shift, Qt::Key_Control})
        QTest::keyClick(rig.window, key);
    // Comes first because it runs any pending delete; the window checked next has really survived.
    EXPECT_FALSE(rig.cancelled());
    EXPECT_TRUE(rig.window->isVisible());
    EXPECT_TRUE(countdownTimer(rig.window)->isActive());
    EXPECT_EQ(rig.raises, 0);
}

TEST(ShutdownCountdownWindow, ReopeningAfterACancelStartsFromTwenty)
{
    {
        WindowRig first;
        first.ticks(30);
        QTest::keyClick(first.window, Qt::Key_X);
        EXPECT_TRUE(first.cancelled());
    }
    WindowRig second;
    EXPECT_EQ(label(second.window, "Label2")->text(), "Shutdown in T-20 seconds");
    // The first tick is odd, so a fresh count shows white; green or navy carried over from an
    // earlier window would fail here.
    second.ticks(1);
    EXPECT_EQ(second.window->countdown().warningBackground(), kWhite); // flashing again
}

} // namespace
