#pragma once

#include "timedplay/TimedPlayView.h"

#include <QColor>
#include <QString>
#include <functional>

class Clock;

// Hours:minutes:seconds with two digits each; fractions of a second are dropped and only the last
// two digits of each part are kept (100 hours shows as 00).
QString formatHms(double seconds);

// The number a field's text begins with: blanks are skipped, then an optional sign, digits and one
// decimal point; anything else ends it. A text that begins with no number is 0.
double fieldValue(const QString& text);

// The two limits of timed play, the count-down and the finish time of day, evaluated at each tick
// of the main window's timed-play timer. When one is reached it stops its timer and reports that time ran
// out, with whether "Wait for track to end" is checked: play then ends at once through ">>", or at the
// track's end. UI thread only; timeRanOut runs synchronously inside tick().
class TimedPlay {
public:
    static inline const QColor Active{255, 255, 0};
    static inline const QColor Idle{128, 128, 0};
    static inline const QColor Reached{255, 0, 0};

    TimedPlay(const Clock& clock, TimedPlayView& view, std::function<void(bool waitForTrackEnd)> timeRanOut);

    // Clicks, after the box has taken its new state. The caller stores the settings afterwards.
    void countDownClicked(); // "Play for max time"
    void finishClicked();    // "Finish at latest"
    void restartClicked();   // "R"
    void tick();             // the timed-play timer

    // Test only: the count-down's start, in seconds since the first clock reading, counting each midnight passed.
    double timedPlayStart() const { return m_timedPlayStart; }

private:
    // The clock value with whole days added for each midnight passed since the first reading, so a
    // count-down that spans midnight (or several) keeps counting.
    double readNow();

    const Clock& m_clock;
    TimedPlayView& m_view;
    std::function<void(bool waitForTrackEnd)> m_timeRanOut;
    double m_timedPlayStart = 0;
    double m_lastRaw = -1;
    double m_days = 0;
};
