/*
 * Creates the widgets and timers of the main window and puts the widgets at fixed places given in
 * twips, which m_scale turns into pixels. The client area comes first, then the strip, the upper
 * parts, the lower panel, the menu, the status bar and the timers; the last connections need those
 * objects to exist. Among siblings, a widget created later lies on top, so the order of creation
 * matters where places overlap. Both ways to exit end in exitRequested(), while closeEvent()
 * reports through closing().
 */
#include "app/mainwindow/MainWindow.h"

#include "app/ProgramIcon.h"
#include "app/mainwindow/MainMenu.h"
#include "app/mainwindow/panels/CompletionActionPanel.h"
#include "app/mainwindow/panels/ListButtons.h"
#include "app/mainwindow/panels/PlayModePanel.h"
#include "app/mainwindow/panels/PlaySpeedPanel.h"
#include "app/mainwindow/panels/ProgressColoursPanel.h"
#include "app/mainwindow/panels/TimedPlayPanel.h"
#include "app/mainwindow/panels/TrackTimePanel.h"
#include "app/mainwindow/panels/TransportPanel.h"
#include "tracklist/TrackListView.h"
#include "ui/ElidingStatusBar.h"
#include "ui/PlainProgressBar.h"
#include "ui/WidgetLook.h"
#include "ui/Windows.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <array>

namespace {
// The gauge ends exactly at this edge: 30 + 9795 = 9825.
constexpr int ClientWidthTwips = 9825;
// The client area ends at the bottom of the gauge (7590 + 255); the status bar sits below it.
constexpr int ClientHeightTwips = 7845;
// At 96 dpi a pixel is 15 twips, so this comes to 19 pixels.
constexpr int StatusBarHeightTwips = 285;
} // namespace

MainWindow::MainWindow(QWidget* mediaStrip, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("playfrm"));
    setWindowTitle(QStringLiteral("Quorvane"));
    setWindowIcon(ProgramIcon::icon());
    // Fixed single border: minimise and close, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("playfrmClient"));
    area->setFont(look::sansSerif(8.25));
    // At 96 dpi this is 655 by 523 pixels. The size is fixed because the window's own layout takes
    // its size from it, and the children are placed by hand, without a layout that could ask for
    // room.
    area->setFixedSize(m_scale.size(ClientWidthTwips, ClientHeightTwips));
    setCentralWidget(area);

    // Without a strip, a plain QWidget fills the place under the same object name. It is not a
    // MediaStrip, so mediaStrip() does not find it and returns null.
    QWidget* strip = mediaStrip ? mediaStrip : new QWidget;
    strip->setParent(area);
    strip->setObjectName(QStringLiteral("MediaPlayer1"));
    // A name the strip has already given itself is kept.
    if (strip->accessibleName().isEmpty())
        strip->setAccessibleName(QStringLiteral("Media player"));
    strip->setGeometry(m_scale.rect(30, 0, 8700, 660));

    buildTopArea(area);
    buildLowerPanel(area);
    m_menu = new MainMenu(*this);

    auto* status = ui::named(new ElidingStatusBar(this), QStringLiteral("StatusBar1"), QStringLiteral("Status"));
    // The window cannot be resized, so a grip would have nothing to do.
    status->setSizeGripEnabled(false);
    status->setFixedHeight(m_scale.pixels(StatusBarHeightTwips));
    setStatusBar(status);
    look::describeMessages(status);

    // Both timers are only set up here, not started; as children of the window they end with it.
    m_timedPlayTimer = new QTimer(this);
    m_timedPlayTimer->setObjectName(QStringLiteral("Timer1"));
    m_timedPlayTimer->setInterval(1000);
    m_progressTimer = new QTimer(this);
    m_progressTimer->setObjectName(QStringLiteral("Timer2"));
    m_progressTimer->setInterval(1000);

    // The window takes exactly the size of its parts and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The point goes unchanged from the list to QMenu::popup(), so the list has to send a global
    // position.
    connect(m_trackListView, &TrackListView::popupRequested, m_menu, &MainMenu::showTrackPopup);
    // The button and the menu item feed one signal. Neither closes the window here; the receiver
    // of exitRequested() decides what follows.
    connect(m_listButtons, &ListButtons::exitClicked, this, &MainWindow::exitRequested);
    connect(m_menu, &MainMenu::exitRequested, this, &MainWindow::exitRequested);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildTopArea(QWidget* area)
{
    m_trackTime = new TrackTimePanel(m_scale, area);
    m_trackTime->setGeometry(m_scale.rect(8730, 0, 1095, 960));

    m_trackListView = ui::named(new TrackListView(area), QStringLiteral("ListView1"), QStringLiteral("Track list"));
    // The list starts at 630 and the strip ends at 660; the list is created later and so covers
    // the 30 twips they share.
    m_trackListView->setGeometry(m_scale.rect(30, 630, 8715, 5205));

    m_transport = new TransportPanel(m_scale, area);
    m_transport->setGeometry(m_scale.rect(8760, 990, 1095, 2355));

    // The font buttons sit over the transport frame's upper left corner, so they come after it.
    struct FontButton {
        const char* role;
        int top;
        void (TrackListView::*clicked)();
    };
    const std::array<FontButton, 2> fontButtons{{
        {"Larger font", 1200, &TrackListView::enlargeFont},
        {"Smaller font", 1020, &TrackListView::shrinkFont},
    }};
    // Index 0 is the lower button. Index 1 spans 1020 to 1215 and index 0 starts at 1200, so they
    // overlap by 15 twips and the later one, index 1, lies on top.
    for (int i = 0; i < 2; ++i) {
        const QString role = QString::fromLatin1(fontButtons[i].role);
        auto* button = ui::named(new QPushButton(area), QStringLiteral("Command9(%1)").arg(i), role);
        button->setToolTip(role);
        button->setGeometry(m_scale.rect(8760, fontButtons[i].top, 150, 195));
        connect(button, &QPushButton::clicked, m_trackListView, fontButtons[i].clicked);
    }

    // Not a widget itself, so it gets no geometry: it puts its buttons straight on `area`.
    m_listButtons = new ListButtons(m_scale, area);

    m_progressBar = ui::named(new QProgressBar(area), QStringLiteral("Gauge1"), QStringLiteral("Track progress"));
    // QProgressBar ignores a value outside its range, so callers have to stay within 0 to 100.
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    look::usePlainFill(m_progressBar);
    m_progressBar->setGeometry(m_scale.rect(30, 7590, 9795, 255));
}

void MainWindow::buildLowerPanel(QWidget* area)
{
    auto* backdrop = ui::named(new QLabel(area), QStringLiteral("Label14"), QStringLiteral("Lower panel"));
    look::setBackground(backdrop, Qt::black);
    backdrop->setGeometry(m_scale.rect(30, 5790, 9825, 2265));
    // Behind every other control.
    backdrop->lower();

    m_completionAction = new CompletionActionPanel(m_scale, area);
    m_completionAction->setGeometry(m_scale.rect(30, 5850, 3300, 1710));
    m_playMode = new PlayModePanel(m_scale, area);
    m_playMode->setGeometry(m_scale.rect(3360, 5835, 1725, 1035));
    m_playSpeed = new PlaySpeedPanel(m_scale, area);
    m_playSpeed->setGeometry(m_scale.rect(5115, 5835, 1455, 1035));
    m_progressColours = new ProgressColoursPanel(m_scale, area);
    // Fits under the two frames above: 5835 + 1035 = 6870 is its top, and 3360 + 3210 = 6570 is
    // also the right edge of the speed frame (5115 + 1455).
    m_progressColours->setGeometry(m_scale.rect(3360, 6870, 3210, 675));
    m_timedPlay = new TimedPlayPanel(m_scale, area);
    m_timedPlay->setGeometry(m_scale.rect(6600, 5835, 3210, 1710));
}

// Qt counts a minimised window as visible, so closing it from the task bar emits closing() as
// well.
void MainWindow::closeEvent(QCloseEvent* event)
{
    // Only a window that is open has anything to write; a second close of a hidden window is not a close.
    if (isVisible())
        emit closing();
    // Accepted after the signal, so directly connected receivers have finished while the window is
    // still open.
    event->accept();
}
