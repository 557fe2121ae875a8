/*
 * Forwards the timed-play panel's clicks and the timer's timeouts to the timed-play object, which
 * reads the panel and writes its displays back through the nested view. When the time is up, the
 * callback given at construction passes the wait-for-track-end choice to the playback controller.
 */
#include "app/wiring/TimedPlayWiring.h"

#include "app/mainwindow/panels/TimedPlayPanel.h"
#include "playback/PlaybackController.h"

#include <QTimer>

// The view is declared before the timed-play object in the class, so it is already built when
// passed to it. The panel, timer and controller are held by reference and must outlive this
// object; the connections end with it, since it is their context.
TimedPlayWiring::TimedPlayWiring(TimedPlayPanel& panel, QTimer& timer, const Clock& clock,
                                 PlaybackController& controller, QObject* parent)
    : QObject(parent), m_view(panel, timer),
      m_timedPlay(clock, m_view, [&controller](bool waitForTrackEnd) { controller.timeRanOut(waitForTrackEnd); })
{
    connect(&panel, &TimedPlayPanel::countDownClicked, this, [this] { m_timedPlay.countDownClicked(); });
    connect(&panel, &TimedPlayPanel::finishClicked, this, [this] { m_timedPlay.finishClicked(); });
    connect(&panel, &TimedPlayPanel::restartClicked, this, [this] { m_timedPlay.restartClicked(); });
    connect(&timer, &QTimer::timeout, this, [this] { m_timedPlay.tick(); });
}

TimedPlayWiring::~TimedPlayWiring() = default;

QString TimedPlayWiring::View::fieldText(Field field) const
{
    return m_panel.fieldText(field);
}

bool TimedPlayWiring::View::countDownChecked() const
{
    return m_panel.countDownChecked();
}

bool TimedPlayWiring::View::finishChecked() const
{
    return m_panel.finishChecked();
}

bool TimedPlayWiring::View::waitForTrackEnd() const
{
    return m_panel.waitForTrackEnd();
}

void TimedPlayWiring::View::setDisplayText(Display display, const QString& text)
{
    m_panel.setDisplayText(display, text);
}

void TimedPlayWiring::View::setDisplayColour(Display display, const QColor& colour)
{
    m_panel.setDisplayColour(display, colour);
}

void TimedPlayWiring::View::setTimerEnabled(bool enabled)
{
    // Enabling a running timer keeps its rhythm: start() would restart the second.
    if (!enabled)
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
}
