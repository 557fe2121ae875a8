#pragma once

#include "timedplay/TimedPlay.h"
#include "timedplay/TimedPlayView.h"

#include <QObject>

class Clock;
class PlaybackController;
class MainWindow;

// Connects the main window's "Timed Play" frame to timed play: Check2, Check3, "R" and Timer1.
// The settings wiring stores the settings after each of these clicks. UI thread only.
class TimedPlayWiring : public QObject {
    Q_OBJECT
public:
    // An expiry ends the current track through the controller's ">>".
    TimedPlayWiring(MainWindow& window, const Clock& clock, PlaybackController& controller, QObject* parent = nullptr);
    ~TimedPlayWiring() override;

    TimedPlay& timedPlay() { return m_timedPlay; }

private:
    // The frame's controls as timed play reads and writes them.
    class View final : public TimedPlayView {
    public:
        explicit View(MainWindow& window) : m_window(window) {}
        QString fieldText(Field field) const override;
        bool countDownChecked() const override;
        bool finishChecked() const override;
        bool waitForTrackEnd() const override;
        void setDisplayText(Display display, const QString& text) override;
        void setDisplayColour(Display display, const QColor& colour) override;
        void setTimerEnabled(bool enabled) override;

    private:
        MainWindow& m_window;
    };

    MainWindow& m_window;
    View m_view;
    TimedPlay m_timedPlay;
};
