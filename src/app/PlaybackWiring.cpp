#include "app/PlaybackWiring.h"

#include "ui/WidgetLook.h"
#include "app/MainWindow.h"
#include "platform/MediaPlayer.h"
#include "playback/PlaySpeed.h"
#include "timedplay/ShutdownCountdownWindow.h"
#include "tracklist/TrackListView.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

PlaybackWiring::PlaybackWiring(MainWindow& window, TrackListModel& trackList, MediaPlayer& player, std::mt19937& random,
                               ShutdownRequest& shutdown, Hooks hooks, QObject* parent)
    : QObject(parent), m_window(window), m_player(player), m_shutdown(shutdown), m_hooks(std::move(hooks)),
      m_view(window, [this] { openShutdownCountdown(); }), m_controller(trackList, player, m_view, random),
      m_progress(player, m_view)
{
    connectTransport();
    connectProgress();
    connectSpeed();
    connectOptions();
}

PlaybackWiring::~PlaybackWiring()
{
    // The count-down holds the request and the hooks, which may not outlive this object.
    delete m_shutdownWindow.data();
}

ShutdownCountdownWindow* PlaybackWiring::shutdownWindow() const
{
    return m_shutdownWindow;
}

void PlaybackWiring::connectTransport()
{
    MainWindow& w = m_window;
    connect(w.Picture2[0], &QToolButton::clicked, this, [this] { m_controller.play(); });
    connect(w.Picture2[1], &QToolButton::clicked, this, [this] { m_controller.pause(); });
    connect(w.Picture2[2], &QToolButton::clicked, this, [this] { m_controller.stop(); });
    connect(w.Command7, &QPushButton::clicked, this, [this] { m_controller.skipToNext(); });
    connect(w.ListView1, &TrackListView::entryDoubleClicked, this, [this] { m_controller.playSelected(); });
    connect(w.ListView1, &TrackListView::backspacePressed, this, [this] { m_controller.removeSelected(); });
    connect(&m_player, &MediaPlayer::endOfStream, this, [this] { m_controller.trackEnded(); });
}

void PlaybackWiring::connectProgress()
{
    MainWindow& w = m_window;
    connect(w.Timer2, &QTimer::timeout, this, [this] { m_progress.tick(); });
    // Whoever sets the gauge (the tick, Stop, an ending), a new value recolours the bar.
    connect(w.Gauge1, &QProgressBar::valueChanged, this, [this](int value) { m_progress.gaugeValueChanged(value); });
    // The colour scroll bars are not stored, yet each move rewrites the settings file.
    connect(w.Intence, &QScrollBar::valueChanged, this, [this] { m_hooks.saveSettings(); });
    connect(w.Hue, &QScrollBar::valueChanged, this, [this] { m_hooks.saveSettings(); });
}

void PlaybackWiring::connectSpeed()
{
    MainWindow& w = m_window;
    connect(w.Slider2, &QSlider::sliderMoved, this,
            [this](int value) { look::setValueText(m_window.Label10, speedCaption(value)); });
    connect(w.Slider2, &QSlider::valueChanged, this, [this](int value) {
        look::setValueText(m_window.Label10, speedCaption(value));
        m_hooks.saveSettings();
    });
    // Any release of a mouse button over the slider hands the speed to the player, also a click
    // that did not move the thumb; keyboard moves wait for the next release, Reset or track start.
    w.Slider2->installEventFilter(this);
    connect(w.Command10, &QPushButton::clicked, this, &PlaybackWiring::resetSpeed);
}

void PlaybackWiring::resetSpeed()
{
    m_window.Slider2->setValue(100);
    m_player.setRate(1.0);
    m_hooks.saveSettings();
}

void PlaybackWiring::connectOptions()
{
    // The groups are read when play is over; a click only stores the choice.
    for (QRadioButton* option : m_window.Option1)
        connect(option, &QRadioButton::clicked, this, [this] { m_hooks.saveSettings(); });
    for (QRadioButton* option : m_window.Option2)
        connect(option, &QRadioButton::clicked, this, [this] { m_hooks.saveSettings(); });
}

bool PlaybackWiring::eventFilter(QObject* watched, QEvent* event)
{
    // The slider tracks the thumb, so its value is already the final one when the button comes up.
    if (watched == m_window.Slider2 && event->type() == QEvent::MouseButtonRelease)
        m_player.setRate(speedRate(m_window.Slider2->value()));
    return QObject::eventFilter(watched, event);
}

void PlaybackWiring::openShutdownCountdown()
{
    // A count-down already running goes on: a second window would make a second request.
    if (m_shutdownWindow) {
        m_shutdownWindow->raise();
        m_shutdownWindow->activateWindow();
        return;
    }
    m_shutdownWindow = new ShutdownCountdownWindow(m_shutdown, m_hooks.showMainWindow, m_hooks.endProgram, &m_window);
    m_shutdownWindow->start();
}
