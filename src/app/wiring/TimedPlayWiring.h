#pragma once

#include "timedplay/TimedPlay.h"
#include "timedplay/TimedPlayView.h"

#include <QObject>

class Clock;
class PlaybackController;
class QTimer;
class TimedPlayPanel;

// Connects the main window's "Timed Play" panel and its timer to timed play. The settings are
// stored after each of the panel's clicks by the settings' own wiring. UI thread only.
class TimedPlayWiring : public QObject {
    Q_OBJECT
public:
    // An expiry ends the current track through the controller's ">>".
    TimedPlayWiring(TimedPlayPanel& panel, QTimer& timer, const Clock& clock, PlaybackController& controller,
                    QObject* parent = nullptr);
    ~TimedPlayWiring() override;

private:
    // The panel and the timer as timed play reads and writes them.
    class View final : public TimedPlayView {
    public:
        View(TimedPlayPanel& panel, QTimer& timer) : m_panel(panel), m_timer(timer) {}
        QString fieldText(Field field) const override;
        bool countDownChecked() const override;
        bool finishChecked() const override;
        bool waitForTrackEnd() const override;
        void setDisplayText(Display display, const QString& text) override;
        void setDisplayColour(Display display, const QColor& colour) override;
        void setTimerEnabled(bool enabled) override;

    private:
        TimedPlayPanel& m_panel;
        QTimer& m_timer;
    };

    View m_view;
    TimedPlay m_timedPlay;
};
