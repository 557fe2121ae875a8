// The main window as built: every control at its place, its names, the menus, the track list's
// pop-up menu and font buttons.
#include "app/mainwindow/MainWindow.h"
#include "app/MainComposition.h"
#include "app/mainwindow/MainMenu.h"
#include "app/mainwindow/panels/ListButtons.h"
#include "app/mainwindow/panels/PlaySpeedPanel.h"
#include "app/mainwindow/panels/TimedPlayPanel.h"
#include "app/mainwindow/panels/TrackTimePanel.h"
#include "app/mainwindow/panels/TransportPanel.h"
#include "common/Controls.h"
#include "platform/WorkStatus.h"
#include "tracklist/TrackListModel.h"
#include "tracklist/TrackListView.h"
#include "ui/ElidingStatusBar.h"
#include "ui/Twips.h"
#include "ui/WidgetLook.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// One row of the expected layout: a control found by its object name, the container it must sit
// in, and its rectangle in that container. Adding a row is enough to have a new control checked,
// because the test below walks the whole table.
struct Place {
    // The Qt object name, matched exactly. Brackets and number are part of it, so "Command9(0)"
    // and "Command9(1)" are two separate controls.
    const char* name;
    const char* parent; // the container the place is relative to
    // Measured from the parent's top left corner, as QWidget::geometry() is, and not from the
    // window's. A twip is 1/1440 inch, so at 96 dpi 15 twips make one pixel and a left of 30 means
    // 2 pixels.
    int left, top, width, height;
};

// The window tables, in twips.
const Place kPlaces[] = {
    {"MediaPlayer1", "playfrmClient", 30, 0, 8700, 660},
    {"Picture1", "playfrmClient", 8730, 0, 1095, 960},
    {"Label15", "Picture1", 90, 30, 495, 195},
    {"Label9", "Picture1", 60, 240, 945, 195},
    {"Label16", "Picture1", 90, 450, 585, 195},
    {"Label13", "Picture1", 60, 660, 945, 195},
    {"ListView1", "playfrmClient", 30, 630, 8715, 5205},
    {"Command9(1)", "playfrmClient", 8760, 1020, 150, 195},
    {"Command9(0)", "playfrmClient", 8760, 1200, 150, 195},
    {"Frame4", "playfrmClient", 8760, 990, 1095, 2355},
    {"Picture2(0)", "Frame4", 300, 300, 495, 495},
    {"Picture2(1)", "Frame4", 300, 840, 495, 495},
    {"Picture2(2)", "Frame4", 300, 1380, 495, 495},
    {"Command7", "Frame4", 180, 1980, 735, 285},
    {"Command6", "playfrmClient", 8760, 3390, 1095, 405},
    {"Command2", "playfrmClient", 8760, 3780, 1095, 405},
    {"Command5", "playfrmClient", 8760, 4170, 1095, 405},
    {"Command8", "playfrmClient", 8760, 4620, 1095, 405},
    {"Command3", "playfrmClient", 8760, 5010, 1095, 405},
    {"Command4", "playfrmClient", 8760, 5475, 1095, 360},
    {"Label14", "playfrmClient", 30, 5790, 9825, 2265},
    {"Frame1", "playfrmClient", 30, 5850, 3300, 1710},
    {"Option1(0)", "Frame1", 120, 420, 1590, 195},
    {"Option1(1)", "Frame1", 120, 690, 3120, 195},
    {"Option1(3)", "Frame1", 120, 945, 3120, 195},
    {"Option1(2)", "Frame1", 120, 1215, 2085, 195},
    {"Check1", "Frame1", 2205, 1215, 1020, 195},
    {"Frame5", "playfrmClient", 3360, 5835, 1725, 1035},
    {"Option2(0)", "Frame5", 45, 270, 1635, 195},
    {"Option2(1)", "Frame5", 45, 495, 1635, 195},
    {"Option2(2)", "Frame5", 45, 720, 1635, 195},
    {"Frame6", "playfrmClient", 5115, 5835, 1455, 1035},
    {"Command10", "Frame6", 90, 270, 690, 285},
    {"Label10", "Frame6", 855, 315, 555, 240},
    {"Label11", "Frame6", 45, 630, 150, 375},
    {"Slider2", "Frame6", 180, 630, 1095, 375},
    {"Label12", "Frame6", 1260, 630, 150, 375},
    {"Frame3", "playfrmClient", 3360, 6870, 3210, 675},
    {"Label3", "Frame3", 60, 315, 915, 255},
    {"Intence", "Frame3", 855, 315, 810, 225},
    {"Label4", "Frame3", 1890, 315, 435, 255},
    {"Hue", "Frame3", 2340, 315, 795, 225},
    {"Frame2", "playfrmClient", 6600, 5835, 3210, 1710},
    {"Label8", "Frame2", 2385, 45, 750, 195},
    {"Label1(4)", "Frame2", 2385, 270, 360, 195},
    {"Label1(3)", "Frame2", 2745, 270, 360, 195},
    {"Label1(0)", "Frame2", 90, 315, 1125, 195},
    {"Label2", "Frame2", 1530, 315, 750, 195},
    {"Text2(3)", "Frame2", 2385, 495, 375, 285},
    {"Text2(2)", "Frame2", 2745, 495, 375, 285},
    {"Check2", "Frame2", 90, 540, 1935, 255},
    {"Command1", "Frame2", 2070, 540, 240, 240},
    {"Label1(1)", "Frame2", 2385, 855, 360, 195},
    {"Label1(2)", "Frame2", 2745, 855, 360, 195},
    {"Label1(5)", "Frame2", 90, 900, 1620, 195},
    {"Label7", "Frame2", 1530, 900, 750, 195},
    {"Text2(0)", "Frame2", 2385, 1080, 375, 285},
    {"Text2(1)", "Frame2", 2745, 1080, 375, 285},
    {"Check3", "Frame2", 90, 1125, 1710, 240},
    {"Check4", "Frame2", 90, 1440, 2220, 195},
    {"Gauge1", "playfrmClient", 30, 7590, 9795, 255},
};

// The window is never shown here, so the rectangles and names must already be right when the
// constructor returns.
TEST(MainWindow, EveryControlSitsAtItsPlaceAndHasAName)
{
    MainWindow window(nullptr);
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.name);
        // findChild searches the whole tree below the window, so a control in the wrong container
        // is still found; that is why its parent is compared separately. Inside this loop the
        // variable also hides the control<T>() helper, which is usable again after the closing
        // brace.
        auto* control = window.findChild<QWidget*>(QString::fromLatin1(place.name));
        // A missing control ends the whole test, not just this round, since the lines below
        // dereference the pointer.
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->parentWidget(), nullptr);
        EXPECT_EQ(control->parentWidget()->objectName(), QLatin1String(place.parent));
        // The expected rectangle goes through the window's own conversion, so the comparison does
        // not depend on the screen's resolution.
        EXPECT_EQ(control->geometry(), window.twipsRect(place.left, place.top, place.width, place.height));
        EXPECT_FALSE(control->accessibleName().isEmpty());
    }
    // The status bar has no row in the table because just its height is given in twips: 285, which
    // is 19 pixels at 96 dpi.
    EXPECT_EQ(control<QStatusBar>(window, "StatusBar1")->height(), twips::toPixels(285, window.layoutDpi()));
}

TEST(MainWindow, PictureButtonsAndCaptionsAreTheirAccessibleNames)
{
    MainWindow window(nullptr);
    EXPECT_EQ(control<QToolButton>(window, "Picture2(0)")->accessibleName(), "Play");
    EXPECT_EQ(control<QToolButton>(window, "Picture2(1)")->accessibleName(), "Pause");
    EXPECT_EQ(control<QToolButton>(window, "Picture2(2)")->accessibleName(), "Stop");
    // For these buttons name and caption must match character for character, so a caption that
    // changes has to take its accessible name with it.
    for (QPushButton* button : {control<QPushButton>(window, "Command6"), control<QPushButton>(window, "Command2"),
                                control<QPushButton>(window, "Command5"), control<QPushButton>(window, "Command8"),
                                control<QPushButton>(window, "Command3"), control<QPushButton>(window, "Command4"),
                                control<QPushButton>(window, "Command7"), control<QPushButton>(window, "Command10"),
                                control<QPushButton>(window, "Command1")})
        EXPECT_EQ(button->accessibleName(), button->text());
    // The loop compares each button with itself; this line ties one caption to a fixed text.
    EXPECT_EQ(control<QPushButton>(window, "Command4")->text(), "EXIT");
}

TEST(MainWindow, FixedSizeCentredWithoutMaximiseBox)
{
    MainWindow window(nullptr);
    window.show();
    // Sizes and flags are read once the window is really on the screen, after the window system
    // has had its say.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "Quorvane");
    // Equal minimum and maximum sizes are what makes a Qt window impossible to resize.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    // 9825 twips are 655 pixels at 96 dpi. The same width comes out of the table: Picture1 starts
    // at 8730 and is 1095 wide, and 8730 + 1095 = 9825.
    EXPECT_EQ(window.centralWidget()->width(), twips::toPixels(9825, window.layoutDpi()));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window.windowIcon().isNull());
}

// What assistive technology is given for a widget: its name and its description.
std::string heard(QWidget* widget, QAccessible::Text text)
{
    // Qt keeps the interface and owns it, so it must not be deleted here.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    // The fallback is a text and not an empty string, so a check that expects "" cannot pass for a
    // widget without an accessible interface.
    return accessible ? accessible->text(text).toStdString() : "(not accessible)";
}

// A label whose text changes needs two things heard: what the figure means, which stays, and what
// it is now. The test changes each label through its panel's setter, and expects the description
// to follow without any further call.
TEST(MainWindow, ChangingLabelsGiveTheirCurrentTextToAssistiveTechnology)
{
    MainWindow window(nullptr);
    using Display = TimedPlayPanel::Display;
    // Each row joins a label's object name, the fixed role expected as its accessible name, and
    // the panel call that changes its text. The lambdas hold the window by reference, so the table
    // must not outlive it.
    const struct {
        const char* name;
        const char* role;
        std::function<void(const QString&)> show;
    } labels[] = {
        {"Label9", "Track length", [&](const QString& t) { window.trackTime().setTrackLengthText(t); }},
        {"Label13", "Time remaining", [&](const QString& t) { window.trackTime().setTimeRemainingText(t); }},
        {"Label10", "Play speed figure", [&](const QString& t) { window.playSpeed().setSpeedFigure(t); }},
        {"Label8", "Time of day", [&](const QString& t) { window.timedPlay().setDisplayText(Display::TimeOfDay, t); }},
        {"Label2", "Count down time left",
         [&](const QString& t) { window.timedPlay().setDisplayText(Display::CountDown, t); }},
        {"Label7", "Finish time left",
         [&](const QString& t) { window.timedPlay().setDisplayText(Display::FinishTime, t); }},
    };
    for (const auto& label : labels) {
        SCOPED_TRACE(label.name);
        QLabel* shown = control<QLabel>(window, label.name);
        // The role is the name and the value the description, from the start.
        EXPECT_EQ(heard(shown, QAccessible::Name), label.role);
        // The starting text must not be empty, or the next comparison would hold with nothing
        // described at all.
        EXPECT_FALSE(shown->text().isEmpty());
        EXPECT_EQ(heard(shown, QAccessible::Description), shown->text().toStdString());
        label.show("12:34:56");
        EXPECT_EQ(heard(shown, QAccessible::Description), "12:34:56");
    }
    // Clearing is a path of its own: the description must become empty too, and not keep the
    // "12:34:56" set in the loop.
    window.trackTime().clearTimeRemaining();
    EXPECT_EQ(control<QLabel>(window, "Label13")->text(), "");
    EXPECT_EQ(heard(control<QLabel>(window, "Label13"), QAccessible::Description), "");
}

TEST(WidgetLook, StatusBarDescribesTheMessageItShowsUntilItGoes)
{
    // A bare status bar that is never shown: the description has to follow the messages
    // themselves, not their painting.
    QStatusBar bar;
    bar.setAccessibleName("Status");
    // Connected before the first message, so each later change of message is seen.
    look::describeMessages(&bar);
    EXPECT_EQ(heard(&bar, QAccessible::Description), "");

    bar.showMessage("SELECTED TRACK: /m/a.mp3");
    EXPECT_EQ(heard(&bar, QAccessible::Name), "Status");
    EXPECT_EQ(heard(&bar, QAccessible::Description), "SELECTED TRACK: /m/a.mp3");
    // A second message replaces the first while that is still showing. The 20 is its life in
    // milliseconds, which the wait below relies on.
    bar.showMessage("CANNOT PLAY: /m/b.mp3", 20);
    EXPECT_EQ(heard(&bar, QAccessible::Description), "CANNOT PLAY: /m/b.mp3");
    // qWaitFor runs the event loop, without which the message's timer could not fire. Five seconds
    // is just the upper limit; the wait ends as soon as the message has gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.currentMessage().isEmpty(); }, 5000));
    EXPECT_EQ(heard(&bar, QAccessible::Description), "") << "a message that timed out is no longer heard";
    // The other way a message ends, cleared by a call instead of by its timer, must empty the
    // description as well.
    bar.showMessage("again");
    bar.clearMessage();
    EXPECT_EQ(heard(&bar, QAccessible::Description), "");
}

// At the window's own size, the status text and work's progress beside it (the length reading's, the widest)
// cover each other in no part. A text too long for its room is cut in the middle: what happened and the file's
// name both show, and the tooltip holds it whole.
TEST(MainWindow, StatusTextAndWorkProgressShowSideBySide)
{
    MainWindow window(nullptr);
    window.show();
    auto* bar = control<ElidingStatusBar>(window, "StatusBar1");
    ASSERT_NE(bar, nullptr);
    // Declared before the status object that is given it, so it is destroyed after that object.
    QObject work;
    // The callables stand in for real work: one reports true, one gives exactly kShowAfterMs as
    // the time, one gives the progress text, and the last does nothing. With the time already at
    // the threshold, a single refresh() brings up the progress and the test need not wait.
    WorkStatus status(work,
                      {[] { return true; }, [] { return qint64{WorkStatus::kShowAfterMs}; },
                       [] { return QStringLiteral("READING LENGTHS: 10000 OF 10000"); }, [] {}},
                      *bar, {"length", "Length progress", "Cancel length reading"});
    status.refresh();
    // Both widgets are looked up below the bar, under the names that begin with the "length" given
    // above.
    auto* progress = control<QLabel>(*bar, "lengthProgress");
    auto* cancel = control<QPushButton>(*bar, "lengthCancel");
    ASSERT_TRUE(progress && cancel);

    const QString shortText = "SELECTED TRACK: /m/a.mp3";
    const QString longText =
        "SELECTED TRACK: /home/someone/Music/Collections/A rather long folder name/Disc 01/Artist - w00001.mp3";
    for (const QString& text : {shortText, longText}) {
        SCOPED_TRACE(text.toStdString());
        bar->showMessage(text);
        // Lets pending layout and resize events run, so that the geometry read below belongs to
        // the message just set.
        QApplication::processEvents();
        ASSERT_TRUE(progress->isVisible() && cancel->isVisible());
        EXPECT_EQ(bar->width(), window.width());
        const QRect room = bar->messageRect();
        // QRect::right() is the last pixel covered, left + width - 1. A text area from 0 that is
        // 100 wide ends at 99, so a neighbour starting at 100 passes and one starting at 99 would
        // share a pixel.
        EXPECT_LT(room.right(), progress->geometry().left());
        EXPECT_LT(progress->geometry().right(), cancel->geometry().left());
        // The label needs its full size hint, since anything less would cut its text; the button
        // below may shrink as far as its minimum hint.
        EXPECT_GE(progress->width(), progress->sizeHint().width()) << "the progress is cut";
        EXPECT_GE(cancel->width(), cancel->minimumSizeHint().width());
        // The division is between integers: for a bar 655 pixels wide the text needs at least 218.
        EXPECT_GE(room.width(), bar->width() / 3) << "too little room for the text";
        const QString shown = bar->shownMessage();
        // The shortened text is measured in the bar's own font, which shows that it was cut far
        // enough to fit and not just cut.
        EXPECT_LE(bar->fontMetrics().horizontalAdvance(shown), room.width());
        EXPECT_EQ(bar->toolTip(), text);
        if (text == shortText) {
            EXPECT_EQ(shown, text);
        } else {
            EXPECT_TRUE(shown.startsWith("SELECTED TRACK: /home")) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith("w00001.mp3")) << shown.toStdString();
            // U+2026 is the ellipsis character. Together with the two checks above it shows that
            // the cut lies between the beginning and the file name.
            EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        }
    }
    // The progress gone, the text has the bar's width.
    status.workEnded();
    QApplication::processEvents();
    // The right edge may stay up to 20 pixels short of the window's, which leaves room for
    // margins.
    EXPECT_GT(bar->messageRect().right(), window.width() - 20);
}

// While a modal window is open, no command of the main window runs: pressed as a screen reader presses a button
// (Qt's modality stops only the mouse and the keys) or chosen from the menu. Once it is closed, each runs again.
TEST(MainWindow, AModalWindowBlocksTheCommandsAlsoThroughAssistiveTechnology)
{
    MainWindow window(nullptr);
    window.show();
    int commands = 0;
    const auto count = [&commands] { ++commands; };
    ListButtons& list = window.listButtons();
    // This must come before the connections below: they also use the window as receiver, so a
    // later disconnect would remove the counters too.
    QObject::disconnect(&list, nullptr, &window, nullptr); // EXIT would close the window
    // The signals can share one list because their member pointers have the same type; a signal
    // with other parameters would need its own connect.
    for (auto signal : {&ListButtons::newListClicked, &ListButtons::loadListClicked, &ListButtons::saveListClicked,
                        &ListButtons::addFileClicked, &ListButtons::addFolderClicked, &ListButtons::exitClicked})
        QObject::connect(&list, signal, &window, count);
    TransportPanel& transport = window.transport();
    for (auto signal : {&TransportPanel::playClicked, &TransportPanel::pauseClicked, &TransportPanel::stopClicked,
                        &TransportPanel::nextClicked})
        QObject::connect(&transport, signal, &window, count);
    QObject::connect(&window.menu(), &MainMenu::loadListRequested, &window, count);

    const char* const buttons[] = {"Command6", "Command2",    "Command5",    "Command8",    "Command3",
                                   "Command4", "Picture2(0)", "Picture2(1)", "Picture2(2)", "Command7"};
    // Goes through all ten buttons and one menu item, so the same steps can run with the dialog
    // open and again after it is closed.
    const auto pressEverything = [&] {
        for (const char* name : buttons) {
            QAccessibleInterface* button = QAccessible::queryAccessibleInterface(control<QWidget>(window, name));
            // Inside a lambda a failed ASSERT leaves just the lambda. The test goes on, and the
            // count checked after it then falls short.
            ASSERT_TRUE(button && button->actionInterface()) << name;
            // The press goes through the accessibility interface, as a screen reader would do it,
            // and so passes by the mouse and key events that Qt's modality holds back.
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        control<QAction>(window, "mnuopen")->trigger();
        QTest::qWait(300); // a press is a click animated for 100 ms
    };

    QDialog dialog(&window);
    dialog.setModal(true);
    dialog.show();
    // Makes sure the dialog really is the active modal window; otherwise a count of 0 would say
    // nothing about blocking.
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    pressEverything();
    EXPECT_EQ(commands, 0);
    dialog.close();
    pressEverything();
    // Ten buttons and the menu item give 10 + 1 = 11. The counter is not reset between the rounds,
    // so a press held back in the first and delivered late would push it above 11.
    EXPECT_EQ(commands, 11);
}

// Captions in order; "-" is a separator, a trailing ">" a sub-menu.
QStringList captions(const QMenu* menu)
{
    // Texts are taken with their "&" marks, so the comparisons cover the access keys as well: an
    // item "&Import" that has a sub-menu comes out as "&Import>".
    QStringList result;
    for (const QAction* action : menu->actions())
        result << (action->isSeparator() ? QStringLiteral("-")
                                         : action->text() + (action->menu() ? QStringLiteral(">") : QString()));
    return result;
}

TEST(MainWindow, MenusInOrderWithAccessKeys)
{
    MainWindow window(nullptr);
    QStringList bar;
    for (const QAction* action : window.menuBar()->actions())
        bar << action->text();
    EXPECT_EQ(bar, QStringList({"&File", "&Help"})); // the pop-up never shows in the bar

    const auto* file = window.findChild<QMenu*>("mnufile");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(captions(file),
              QStringList({"&New MP3 Play List", "Quick Open Album List...", "Quick Open With Covers...",
                           "&Make Album Lists...", "-", "&Open MP3 Play List...", "&Save MP3 Play List...", "-",
                           "Add &File...", "Add &Dir...", "-", "&Import>", "-", "&Preferences>", "-", "E&xit"}));
    EXPECT_EQ(captions(control<QMenu>(window, "mnuimportsm")), QStringList({"&WinAMP List..."}));
    EXPECT_EQ(captions(control<QMenu>(window, "mnupref")),
              QStringList({"&Set Album Folder...", "Allow track time reads"}));
    EXPECT_TRUE(control<QAction>(window, "mnuttr")->isCheckable());
    EXPECT_FALSE(control<QAction>(window, "mnuttr")->isChecked());

    const auto* help = window.findChild<QMenu*>("mnuhelp");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(captions(help), QStringList({"&Index", "-", "&About"}));
    EXPECT_EQ(control<QAction>(window, "mnuhelpindex")->shortcut(), QKeySequence(Qt::Key_F1));

    EXPECT_EQ(control<QMenu>(window, "mnupopup")->title(), "Popup");
    EXPECT_EQ(captions(control<QMenu>(window, "mnupopup")), QStringList({"&Mark as UNPLAYED", "&Mark as PLAYED"}));
    // Searches all actions below the window, however deep. Separators, actions without text and
    // those that merely open a sub-menu are left out; the remaining ones need an object name, by
    // which these tests find them.
    for (const QAction* action : window.findChildren<QAction*>()) {
        if (!action->isSeparator() && !action->text().isEmpty() && !action->menu()) {
            EXPECT_FALSE(action->objectName().isEmpty()) << action->text().toStdString();
        }
    }
}

// Builds the composed program around the window, because these tests need the list, its model and
// the menu actions working together. Each test gets a fresh one. Entry numbers start at 1
// throughout, and 0 means no entry.
class TrackListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder's path is handed to the composition next, so it must exist first. A failed
        // ASSERT in SetUp makes gtest skip the test's body.
        ASSERT_TRUE(folder.isValid());
        main = std::make_unique<MainComposition>(random, folder.path());
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }
    void TearDown() override
    {
        // A test may end with the pop-up still open, so it is closed before its window goes.
        control<QMenu>(window(), "mnupopup")->hide();
        window().hide();
    }

    MainWindow& window() { return main->window(); }
    TrackListView& list() { return *control<TrackListView>(window(), "ListView1"); }
    TrackListModel& model() { return main->trackList(); }
    // Turns an entry number into a model row, so rowCentre(2) asks for row 1. visualRect() answers
    // in viewport coordinates, which is why the mouse events are sent to the viewport and not to
    // the list.
    QPoint rowCentre(int index) { return list().visualRect(model().index(index - 1, 0)).center(); }
    // A point 5 pixels above the viewport's lower edge. It is empty space as long as the list is
    // short, as with the three entries used below.
    QPoint belowRows() { return QPoint(40, list().viewport()->height() - 5); }

    // Members are destroyed in reverse order, so the folder and the generator, declared before the
    // composition, outlive it. The generator has its default seed and gives the same sequence in
    // each run.
    QTemporaryDir folder;
    std::mt19937 random;
    std::unique_ptr<MainComposition> main;
};

TEST_F(TrackListTest, PopupComesOnRightReleaseOnly)
{
    QWidget* viewport = list().viewport();
    QTest::mousePress(viewport, Qt::RightButton, {}, belowRows());
    EXPECT_FALSE(control<QMenu>(window(), "mnupopup")->isVisible()) << "a press alone shows nothing";
    QTest::mouseRelease(viewport, Qt::RightButton, {}, belowRows());
    EXPECT_TRUE(control<QMenu>(window(), "mnupopup")->isVisible()) << "right release over an empty list";
    // Closed again so that the checks for the other buttons start from a hidden pop-up.
    control<QMenu>(window(), "mnupopup")->hide();

    for (Qt::MouseButton other : {Qt::LeftButton, Qt::MiddleButton}) {
        QTest::mouseClick(viewport, other, {}, belowRows());
        EXPECT_FALSE(control<QMenu>(window(), "mnupopup")->isVisible()) << other;
    }
}

TEST_F(TrackListTest, MenuKeyShowsThePopupButAMouseContextEventDoesNot)
{
    // A right click can also bring a context menu event with the mouse as its reason. The pop-up
    // already comes from the button's release, so this event must not open it.
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, belowRows(), list().viewport()->mapToGlobal(belowRows()));
    QApplication::sendEvent(list().viewport(), &mouse);
    EXPECT_FALSE(control<QMenu>(window(), "mnupopup")->isVisible());
    // From the keyboard there is no release to react to, so here the event itself has to open the
    // pop-up, whatever position it carries.
    QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(), list().viewport()->mapToGlobal(QPoint()));
    QApplication::sendEvent(list().viewport(), &keyboard);
    EXPECT_TRUE(control<QMenu>(window(), "mnupopup")->isVisible());
}

TEST_F(TrackListTest, SelectAndScrollIntoView)
{
    QStringList texts;
    // Enough entries that number 250 lies outside the view at first; the check before scrolling
    // confirms it.
    for (int i = 1; i <= 300; ++i)
        texts << QString("/m/%1.mp3").arg(i);
    model().addEntries(texts);
    QCoreApplication::processEvents();
    // True when the entry's whole first cell lies inside the viewport; one that is partly cut off
    // does not count as shown.
    const auto shown = [this](int index) {
        return list().viewport()->rect().contains(list().visualRect(model().index(index - 1, 0)));
    };
    EXPECT_FALSE(shown(250));
    list().scrollToEntry(250);
    EXPECT_TRUE(shown(250));
    list().selectEntry(250);
    EXPECT_EQ(list().selectedIndex(), 250);
    list().selectEntry(0); // no entry: clears the selection
    EXPECT_EQ(list().selectedIndex(), 0);
}

TEST_F(TrackListTest, PopupItemsMarkTheSelectedEntryOnly)
{
    // On an empty list both items do nothing.
    control<QAction>(window(), "mnuplay")->trigger();
    control<QAction>(window(), "mnureset")->trigger();
    EXPECT_EQ(model().count(), 0);

    model().addEntries({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});
    QWidget* viewport = list().viewport();
    // A right press on an entry selects it; the menu then acts on it.
    QTest::mouseClick(viewport, Qt::RightButton, {}, rowCentre(2));
    EXPECT_EQ(list().selectedIndex(), 2);
    // Hiding the menu must not drop the selection, because the action triggered next works on it.
    control<QMenu>(window(), "mnupopup")->hide();
    control<QAction>(window(), "mnuplay")->trigger();
    EXPECT_EQ(model().mark(2), MarkPlayed);
    // The neighbours on both sides are checked, so a mark that lands one row off is noticed.
    EXPECT_EQ(model().mark(1), MarkNone);
    EXPECT_EQ(model().mark(3), MarkNone);

    // A right click over empty space keeps the selection made before.
    QTest::mouseClick(viewport, Qt::RightButton, {}, belowRows());
    EXPECT_TRUE(control<QMenu>(window(), "mnupopup")->isVisible());
    control<QMenu>(window(), "mnupopup")->hide();
    EXPECT_EQ(list().selectedIndex(), 2);
    control<QAction>(window(), "mnureset")->trigger();
    EXPECT_EQ(model().mark(2), MarkNone);
}

TEST_F(TrackListTest, FontButtonsStepPlusTwoAndMinusOneWithinBounds)
{
    EXPECT_DOUBLE_EQ(list().fontSize(), 9.75);
    EXPECT_TRUE(list().font().bold());
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(control<QPushButton>(window(), "Command9(0)"), Qt::LeftButton);
    // Three steps of 2 from 9.75 give 15.75; one step down by 1 then gives 14.75.
    EXPECT_DOUBLE_EQ(list().fontSize(), 15.75);
    QTest::mouseClick(control<QPushButton>(window(), "Command9(1)"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(list().fontSize(), 14.75);
    // The stored size and the font really in use must agree.
    EXPECT_DOUBLE_EQ(list().font().pointSizeF(), 14.75);

    // 71.5 + 2 would be 73.5, so the step stops at the upper bound of 72. Below, 1.5 - 1 would be
    // 0.5 and stops at 1, and a further press stays there.
    list().setFontSize(71.5);
    QTest::mouseClick(control<QPushButton>(window(), "Command9(0)"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(list().fontSize(), 72.0);
    list().setFontSize(1.5);
    QTest::mouseClick(control<QPushButton>(window(), "Command9(1)"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(list().fontSize(), 1.0);
    QTest::mouseClick(control<QPushButton>(window(), "Command9(1)"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(list().fontSize(), 1.0);
}

TEST_F(TrackListTest, AnyStoredFontSizeIsAcceptedAndClamped)
{
    // Pairs of the size handed in and the size expected. A value within 1 to 72 is kept as it is,
    // and one outside moves to the nearer bound. NaN has no nearer bound, as each ordering
    // comparison with it is false, so it needs a case of its own.
    const struct {
        double stored;
        double shown;
    } cases[] = {{12.3456, 12.3456}, {0, 1}, {-4, 1}, {500, 72}, {std::nan(""), 9.75}};
    for (const auto& c : cases) {
        // Each case starts from 9.75, so none depends on the size left by the one before.
        list().setFontSize(9.75);
        list().setFontSize(c.stored);
        EXPECT_DOUBLE_EQ(list().fontSize(), c.shown) << c.stored;
    }
}

TEST_F(TrackListTest, ColumnsAndMarkDescriptionsReachAssistiveTechnology)
{
    EXPECT_EQ(model().headerData(0, Qt::Horizontal).toString(), "MP3 Files");
    // 7500 twips are 500 pixels at 96 dpi. The second column has just a lower limit, 525 twips or
    // 35 pixels.
    EXPECT_EQ(list().columnWidth(0), twips::toPixels(7500, window().layoutDpi()));
    EXPECT_GE(list().columnWidth(1), twips::toPixels(525, window().layoutDpi())) << "wider only to fit its texts";
    EXPECT_EQ(list().selectionMode(), QAbstractItemView::SingleSelection);

    model().addEntry("/m/a.mp3");
    QCoreApplication::processEvents(); // the view lays out new rows from the event loop
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&list());
    ASSERT_NE(tree, nullptr);
    // The entry's first cell as a screen reader finds it among the list's children.
    const auto firstCell = [tree]() -> QAccessibleInterface* {
        for (int i = 0; i < tree->childCount(); ++i)
            if (QAccessibleInterface* child = tree->child(i); child && child->text(QAccessible::Name) == "/m/a.mp3")
                return child;
        return nullptr;
    };
    // The unmarked case comes last, after "played", so it also shows that an earlier description
    // is taken away again.
    const struct {
        TrackMark mark;
        const char* description;
    } cases[] = {{MarkPaused, "paused"}, {MarkPlaying, "playing"}, {MarkPlayed, "played"}, {MarkNone, ""}};
    for (const auto& c : cases) {
        model().setMark(1, c.mark);
        // Looked up anew after each change of mark, so the description is not read from an
        // interface kept from before the change.
        QAccessibleInterface* cell = firstCell();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(QAccessible::Description), c.description);
    }
}

} // namespace
