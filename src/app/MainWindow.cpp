/*
 * Lays out the main window at fixed places given in twips and wires up the few actions that stay
 * inside it. The constructor settles m_dpi first, since every later place is scaled by it, then
 * makes the client area and lets the builders fill it and the menus. Controls are owned by their
 * parent widgets and kept in public members, through which other classes reach them. Connected
 * here are only the font buttons, the list's popup menu and the two exit commands. A close of the
 * visible window is announced through closing() while the controls can still be read.
 */
#include "app/MainWindow.h"

#include "app/ProgramIcon.h"
#include "ui/WidgetLook.h"
#include "ui/Twips.h"
#include "tracklist/MarkIcons.h"
#include "tracklist/TrackListView.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

namespace {
// Matches the right edge of Gauge1 (30 + 9795) and of Picture1 (8730 + 1095). A twip is 1/1440
// inch, so at 96 dpi this is 9825 / 15 = 655 pixels.
constexpr int ClientWidthTwips = 9825;
// The client area ends at the bottom of Gauge1 (7590 + 255); the status bar sits below it.
constexpr int ClientHeightTwips = 7845;
// Not part of the client height: the window's layout adds it below the central widget. 285 twips
// are 19 pixels at 96 dpi.
constexpr int StatusBarHeightTwips = 285;

// Returns the widget under its own type, so a control can be created, named and stored in its
// member in one expression without a cast.
template <typename W> W* named(W* widget, const QString& name, const QString& accessibleName)
{
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    return widget;
}
} // namespace

MainWindow::MainWindow(QWidget* mediaStrip, QWidget* parent) : QMainWindow(parent)
{
    // Has to run before the first conversion from twips. Without a screen, or with a reported dpi
    // of zero or less, the member's default of 96 stays. The value is read once, so a later dpi
    // change does not move the controls.
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && screen->logicalDotsPerInchX() > 0)
        m_dpi = screen->logicalDotsPerInchX();

    setObjectName(QStringLiteral("playfrm"));
    setWindowTitle(QStringLiteral("Quorvane"));
    setWindowIcon(ProgramIcon::icon());
    // Fixed single border: minimise and close, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("playfrmClient"));
    // Child controls inherit this font unless they set one of their own, as Command7 does in bold.
    area->setFont(look::sansSerif(8.25));
    area->setFixedSize(twips::toPixels(ClientWidthTwips, m_dpi), twips::toPixels(ClientHeightTwips, m_dpi));
    setCentralWidget(area);

    // A null strip is replaced by an empty widget, so MediaPlayer1 is valid in either case.
    // Reparenting hands the strip to the client area, which deletes it with the window.
    MediaPlayer1 = mediaStrip ? mediaStrip : new QWidget;
    MediaPlayer1->setParent(area);
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
    // A strip that brings its own accessible name keeps it.
    if (MediaPlayer1->accessibleName().isEmpty())
        MediaPlayer1->setAccessibleName(QStringLiteral("Media player"));
    MediaPlayer1->setGeometry(twipsRect(30, 0, 8700, 660));

    // The builders come before the connections below, which use ListView1, Command4, mnupopup and
    // mnuexit while these would still be null.
    buildTopArea(area);
    buildLowerPanel(area);
    buildMenus();

    StatusBar1 = named(new QStatusBar(this), QStringLiteral("StatusBar1"), QStringLiteral("Status"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(twips::toPixels(StatusBarHeightTwips, m_dpi));
    setStatusBar(StatusBar1);

    // Both timers are only set up here and do not tick until someone calls start() on them.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);

    // The window takes exactly the size of its parts and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // QMenu::popup takes a global screen position and returns at once, so the signal has to carry
    // global coordinates and the list is not blocked while the menu is open.
    connect(ListView1, &TrackListView::popupRequested, mnupopup, [this](const QPoint& at) { mnupopup->popup(at); });
    // The button and the menu entry both go through close(), so they reach closeEvent just as the
    // close box does and closing() is not bypassed.
    connect(Command4, &QPushButton::clicked, this, &QWidget::close);
    connect(mnuexit, &QAction::triggered, this, &QWidget::close);
}

MainWindow::~MainWindow() = default;

// The result is relative to the parent of the widget being placed. At 96 dpi (8760, 3390, 1095,
// 405) becomes (584, 226, 73, 27).
QRect MainWindow::twipsRect(int left, int top, int width, int height) const
{
    return twips::rect(left, top, width, height, m_dpi);
}

// Siblings created later lie on top of earlier ones, so the order of creation matters wherever
// places overlap, as with the font buttons and Frame4.
void MainWindow::buildTopArea(QWidget* area)
{
    Picture1 = named(new QFrame(area), QStringLiteral("Picture1"), QStringLiteral("Track time"));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setGeometry(twipsRect(8730, 0, 1095, 960));
    auto placeLabel = [this](QWidget* parent, const QString& name, const QString& caption, const QString& accessible,
                             QRect rect) {
        auto* label = named(new QLabel(caption, parent), name, accessible);
        label->setGeometry(rect);
        return label;
    };
    Label15 = placeLabel(Picture1, QStringLiteral("Label15"), QStringLiteral("Track:"), QStringLiteral("Track:"),
                         twipsRect(90, 30, 495, 195));
    // The accessible name tells what the figure means, because the digits alone would not.
    Label9 = placeLabel(Picture1, QStringLiteral("Label9"), QStringLiteral("00:00"), QStringLiteral("Track length"),
                        twipsRect(60, 240, 945, 195));
    Label9->setAlignment(Qt::AlignCenter);
    // The value is in blue-green-red order: 0x80 is the red byte, which gives a dark red and not
    // navy.
    look::setTextColour(Label9, twips::fromBgr(0x000080));
    Label16 = placeLabel(Picture1, QStringLiteral("Label16"), QStringLiteral("Remain:"), QStringLiteral("Remain:"),
                         twipsRect(90, 450, 585, 195));
    Label13 = placeLabel(Picture1, QStringLiteral("Label13"), QStringLiteral("00:00"), QStringLiteral("Time remaining"),
                         twipsRect(60, 660, 945, 195));
    Label13->setAlignment(Qt::AlignCenter);
    // Takes the palette's highlight colour, so this figure follows the desktop theme while Label9
    // keeps a fixed colour.
    Label13->setForegroundRole(QPalette::Highlight);

    ListView1 = named(new TrackListView(area), QStringLiteral("ListView1"), QStringLiteral("Track list"));
    ListView1->setGeometry(twipsRect(30, 630, 8715, 5205));

    Frame4 = named(new QFrame(area), QStringLiteral("Frame4"), QStringLiteral("Transport"));
    Frame4->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Frame4->setGeometry(twipsRect(8760, 990, 1095, 2355));
    // Both arrays share their index with Picture2: 0 is Play, 1 Pause and 2 Stop.
    const std::array<TrackMark, 3> pictures{MarkPlaying, MarkPaused, MarkPlayed};
    const std::array<QString, 3> roles{QStringLiteral("Play"), QStringLiteral("Pause"), QStringLiteral("Stop")};
    for (int i = 0; i < 3; ++i) {
        auto* button = named(new QToolButton(Frame4), QStringLiteral("Picture2(%1)").arg(i), roles[i]);
        button->setToolTip(roles[i]);
        button->setIcon(QIcon(MarkIcons::draw(pictures[i])));
        // In pixels, unlike the places: the button's 495 twips are 33 pixels at 96 dpi, and at
        // another dpi only the button changes size.
        button->setIconSize(QSize(32, 32));
        button->setStyleSheet(QStringLiteral("QToolButton { background-color: rgb(192, 192, 192); "
                                             "border: 1px solid rgb(128, 128, 128); }"
                                             "QToolButton:pressed { border-style: inset; }"));
        // The tops are 300, 840 and 1380; the last button ends at 1875, clear of Command7 at 1980.
        button->setGeometry(twipsRect(300, 300 + 540 * i, 495, 495));
        Picture2[i] = button;
    }
    Command7 = named(new QPushButton(QStringLiteral(">>"), Frame4), QStringLiteral("Command7"), QStringLiteral(">>"));
    Command7->setFont(look::sansSerif(8.25, true));
    Command7->setGeometry(twipsRect(180, 1980, 735, 285));

    // The font buttons sit over the transport frame's upper left corner, so they come after it.
    const std::array<QString, 2> fontRoles{QStringLiteral("Larger font"), QStringLiteral("Smaller font")};
    // Index 0, the larger font, is the lower of the two buttons. The upper one ends at 1020 + 195
    // = 1215 and so overlaps it by 15 twips, one pixel at 96 dpi.
    const std::array<int, 2> fontTops{1200, 1020};
    for (int i = 0; i < 2; ++i) {
        auto* button = named(new QPushButton(area), QStringLiteral("Command9(%1)").arg(i), fontRoles[i]);
        button->setToolTip(fontRoles[i]);
        button->setGeometry(twipsRect(8760, fontTops[i], 150, 195));
        Command9[i] = button;
    }
    connect(Command9[0], &QPushButton::clicked, ListView1, &TrackListView::enlargeFont);
    connect(Command9[1], &QPushButton::clicked, ListView1, &TrackListView::shrinkFont);

    struct ButtonPlace {
        // Address of the window's own pointer, so that the loop can store the new button in it.
        QPushButton** member;
        const char* name;
        const char* caption;
        int top;
        int height;
    };
    // In order from top to bottom, not by number. Neighbours within a group overlap by 15 twips
    // (3390 + 405 = 3795 against 3780); the wider steps before 4620 and 5475 set the groups apart.
    const ButtonPlace buttons[] = {
        {&Command6, "Command6", "New List", 3390, 405},  {&Command2, "Command2", "Load List", 3780, 405},
        {&Command5, "Command5", "Save List", 4170, 405}, {&Command8, "Command8", "Add File", 4620, 405},
        {&Command3, "Command3", "Add Dir", 5010, 405},   {&Command4, "Command4", "EXIT", 5475, 360},
    };
    for (const ButtonPlace& place : buttons) {
        const QString caption = QString::fromLatin1(place.caption);
        *place.member = named(new QPushButton(caption, area), QString::fromLatin1(place.name), caption);
        (*place.member)->setGeometry(twipsRect(8760, place.top, 1095, place.height));
    }

    Gauge1 = named(new QProgressBar(area), QStringLiteral("Gauge1"), QStringLiteral("Track progress"));
    // Values have to be scaled to 0 to 100 by the caller, as QProgressBar ignores a value outside
    // its range.
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    Gauge1->setTextVisible(false);
    Gauge1->setGeometry(twipsRect(30, 7590, 9795, 255));
}

void MainWindow::buildMenus()
{
    // The menu owns the action it creates; the object name makes it findable by name as well as
    // through the member.
    auto item = [this](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mnufile"));
    mnunew = item(file, "mnunew", QStringLiteral("&New MP3 Play List"));
    mnuquick = item(file, "mnuquick", QStringLiteral("Quick Open Album List..."));
    mnuquickopencovers = item(file, "mnuquickopencovers", QStringLiteral("Quick Open With Covers..."));
    file->addSeparator();
    mnuopen = item(file, "mnuopen", QStringLiteral("&Open MP3 Play List..."));
    mnusave = item(file, "mnusave", QStringLiteral("&Save MP3 Play List..."));
    file->addSeparator();
    mnuaddfile = item(file, "mnuaddfile", QStringLiteral("Add &File..."));
    mmnuadddir = item(file, "mmnuadddir", QStringLiteral("Add &Dir..."));
    file->addSeparator();
    mnuimportsm = file->addMenu(QStringLiteral("&Import"));
    mnuimportsm->setObjectName(QStringLiteral("mnuimportsm"));
    mnuimport = item(mnuimportsm, "mnuimport", QStringLiteral("&WinAMP List..."));
    file->addSeparator();
    mnupref = file->addMenu(QStringLiteral("&Preferences"));
    mnupref->setObjectName(QStringLiteral("mnupref"));
    mnuselectalbumfolder = item(mnupref, "mnuselectalbumfolder", QStringLiteral("&Set Album Folder..."));
    mnuttr = item(mnupref, "mnuttr", QStringLiteral("Allow track time reads"));
    // Starts unchecked. Qt flips the mark before it emits triggered, so a handler already sees the
    // new state.
    mnuttr->setCheckable(true);
    file->addSeparator();
    mnuexit = item(file, "mnuexit", QStringLiteral("E&xit"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuhelp"));
    mnuhelpindex = item(help, "mnuhelpindex", QStringLiteral("&Index"));
    mnuhelpindex->setShortcut(QKeySequence(Qt::Key_F1));
    help->addSeparator();
    mnuabout = item(help, "mnuabout", QStringLiteral("&About"));

    // Never in the menu bar: shown over the track list on a right-button release.
    mnupopup = new QMenu(QStringLiteral("Popup"), this);
    mnupopup->setObjectName(QStringLiteral("mnupopup"));
    mnureset = item(mnupopup, "mnureset", QStringLiteral("&Mark as UNPLAYED"));
    mnuplay = item(mnupopup, "mnuplay", QStringLiteral("&Mark as PLAYED"));
}

// Slots connected directly to closing() finish before the window hides. A minimised window still
// counts as visible in Qt, so closing it from the task bar is announced too.
void MainWindow::closeEvent(QCloseEvent* event)
{
    // Only a window that is open has anything to write; a second close of a hidden window is not a close.
    if (isVisible())
        emit closing();
    // Accepted in every case, so no receiver of closing() can keep the window open.
    event->accept();
}
