#pragma once

#include <QColor>
#include <QString>

// What timed play reads from and shows on the main window's "Timed Play" frame. The main window's
// adapter implements it over the controls; tests implement it with plain members.
// UI thread only; no call blocks.
class TimedPlayView {
public:
    enum class Display { TimeOfDay, CountDown, FinishTime };
    // The time boxes, numbered as the settings file stores them.
    enum Field { FinishHours = 0, FinishMinutes = 1, CountDownMinutes = 2, CountDownHours = 3 };

    virtual ~TimedPlayView() = default;

    virtual QString fieldText(Field field) const = 0;
    virtual bool countDownChecked() const = 0; // "Play for max time"
    virtual bool finishChecked() const = 0;    // "Finish at latest"
    virtual bool waitForTrackEnd() const = 0;  // "Wait for track to end"

    virtual void setDisplayText(Display display, const QString& text) = 0;
    virtual void setDisplayColour(Display display, const QColor& colour) = 0;
    // The timed-play timer, one tick a second while enabled.
    virtual void setTimerEnabled(bool enabled) = 0;
};
