#include "app/wiring/PlaybackWiring.h"

#include "app/mainwindow/panels/CompletionActionPanel.h"
#include "app/mainwindow/panels/PlayModePanel.h"
#include "app/mainwindow/panels/PlaySpeedPanel.h"
#include "app/mainwindow/panels/TransportPanel.h"
#include "platform/MediaPlayer.h"
#include "media/MediaStrip.h"
#include "playback/PlaySpeed.h"
#include "timedplay/ShutdownCountdownWindow.h"
#include "tracklist/TrackListModel.h"
#include "tracklist/TrackListView.h"

#include <QProgressBar>
#include <QTimer>

PlaybackWiring::PlaybackWiring(Controls controls, TrackListModel& trackList, MediaPlayer& player, std::mt19937& random,
                               ShutdownRequest& shutdown, Hooks hooks, QObject* parent)
    : QObject(parent), m_player(player), m_shutdown(shutdown), m_hooks(std::move(hooks)), m_window(controls.window),
      m_timedPlayTimer(controls.timedPlayTimer), m_view(controls.view),
      m_controller(trackList, player, m_view, *this, random), m_progress(player, m_view, m_controller.state())
{
    connectTransport(controls.transport, controls.view.trackList);
    // Whatever the end-of-track rule reads may change the file named for the gapless join: the entries, their
    // marks (a mark set from the pop-up menu), the play mode and the completion action.
    const auto reconsider = [this] { m_controller.reconsiderNextTrack(); };
    connect(&trackList, &TrackListModel::rowsInserted, this, reconsider);
    connect(&trackList, &TrackListModel::rowsRemoved, this, reconsider);
    connect(&trackList, &TrackListModel::rowsMoved, this, reconsider);
    connect(&trackList, &TrackListModel::modelReset, this, reconsider);
    connect(&trackList, &TrackListModel::dataChanged, this, reconsider);
    connect(&controls.view.playMode, &PlayModePanel::modeChosen, this, reconsider);
    connect(&controls.view.completionAction, &CompletionActionPanel::actionChosen, this, reconsider);
    if (controls.strip)
        connectStrip(*controls.strip);
    connectProgress(controls.progressTimer, controls.view.progressBar);
    connectSpeed(controls.view.playSpeed);
}

PlaybackWiring::~PlaybackWiring() = default;

ShutdownCountdownWindow* PlaybackWiring::shutdownWindow() const
{
    return m_shutdownWindow.get();
}

void PlaybackWiring::showPowerOffRefused(const QString& reason)
{
    m_view.setStatusText(ShutdownCountdown::refusedText(reason));
}

void PlaybackWiring::connectTransport(TransportPanel& transport, TrackListView& trackList)
{
    connect(&transport, &TransportPanel::playClicked, this, [this] { m_controller.play(); });
    connect(&transport, &TransportPanel::pauseClicked, this, [this] { m_controller.pause(); });
    connect(&transport, &TransportPanel::stopClicked, this, [this] { m_controller.stop(); });
    connect(&transport, &TransportPanel::nextClicked, this, [this] { m_controller.skipToNext(); });
    connect(&trackList, &TrackListView::entryDoubleClicked, this, [this] { m_controller.playSelected(); });
    connect(&trackList, &TrackListView::backspacePressed, this, [this] { m_controller.removeSelected(); });
    connect(&m_player, &MediaPlayer::endOfStream, this, [this] { m_controller.trackEnded(); });
    connect(&m_player, &MediaPlayer::nextFileWanted, this, [this] { m_controller.prepareNextTrack(); });
    // Play goes on silent by the clock; the bar says so while it lasts.
    connect(&m_player, &MediaPlayer::soundOutputChanged, this, [this] {
        const QString failure = m_player.soundOutputFailure();
        m_view.setStandingNotice(failure.isEmpty() ? QString() : QStringLiteral("NO SOUND OUTPUT: ") + failure);
    });
}

void PlaybackWiring::connectStrip(MediaStrip& strip)
{
    // The strip's buttons are a second set of the transport's: the same calls, so marks and state agree.
    connect(&strip, &MediaStrip::playClicked, this, [this] { m_controller.play(); });
    connect(&strip, &MediaStrip::pauseClicked, this, [this] { m_controller.pause(); });
    connect(&strip, &MediaStrip::stopClicked, this, [this] { m_controller.stop(); });
}

void PlaybackWiring::connectProgress(QTimer& progressTimer, QProgressBar& progressBar)
{
    connect(&progressTimer, &QTimer::timeout, this, [this] { m_progress.tick(); });
    // Whoever sets the gauge (the tick, Stop, an ending), a new value recolours the bar.
    connect(&progressBar, &QProgressBar::valueChanged, this,
            [this](int value) { m_progress.gaugeValueChanged(value); });
}

void PlaybackWiring::connectSpeed(PlaySpeedPanel& speed)
{
    const auto showFigure = [&speed](int percent) { speed.setSpeedFigure(speedCaption(percent)); };
    connect(&speed, &PlaySpeedPanel::speedMoved, this, showFigure);
    connect(&speed, &PlaySpeedPanel::speedChanged, this, showFigure);
    // A joined track starts at the speed the slider shows, as any track start does.
    connect(&speed, &PlaySpeedPanel::speedChanged, this, [this] { m_controller.reconsiderNextTrack(); });
    // Any release of a mouse button over the slider hands the speed to the player, also a click
    // that did not move the thumb; keyboard moves wait for the next release, Reset or track start.
    connect(&speed, &PlaySpeedPanel::speedReleased, this,
            [this](int percent) { m_player.setRate(speedRate(percent)); });
    connect(&speed, &PlaySpeedPanel::resetClicked, this, [this, &speed] {
        speed.setSpeed(kNormalSpeedPercent);
        m_player.setRate(speedRate(kNormalSpeedPercent));
    });
}

void PlaybackWiring::stopTimedPlayTimer()
{
    m_timedPlayTimer.stop();
}

void PlaybackWiring::openShutdownCountdown()
{
    // A count-down already running goes on: a second window would make a second request.
    if (m_shutdownWindow) {
        ui::bringToFront(*m_shutdownWindow);
        return;
    }
    m_shutdownWindow.reset(new ShutdownCountdownWindow(
        m_shutdown, {m_hooks.showMainWindow, m_hooks.saveSession, m_hooks.endProgram, m_hooks.powerOffRefused},
        &m_window));
    m_shutdownWindow->start();
    emit shutdownCountdownOpened(m_shutdownWindow.get());
}
