/*
 * Watches two limits on playing time, a length counted from a start moment and a time of day, and
 * calls back when one is reached. The clicks switch the one timer both limits share and colour the
 * displays; the tick then reads the boxes afresh, shows the time left and stops the timer before
 * calling back. Elapsed time rests on a clock reading that keeps growing past midnight, while the
 * finish time is compared with the plain time of day.
 */
#include "timedplay/TimedPlay.h"

#include "platform/Clock.h"

#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {
constexpr double SecondsPerDay = 86400;
// A clock value this far below the previous reading means midnight has passed; a smaller step back
// is a clock adjustment (such as the end of daylight saving time), not a new day.
constexpr double MidnightStep = SecondsPerDay / 2;
// A count-down ends at the first tick with less than this left.
constexpr double CountDownMargin = 6;
// A finish time is reached by the tick that finds it within this many seconds ahead.
constexpr double FinishWindow = 10;

int32_t floorToInt32(double value)
{
    // NaN would pass through the clamp, and casting it or a value outside the int32_t range is
    // undefined, so both are dealt with before the cast.
    if (std::isnan(value))
        return 0;
    const double floored = std::floor(value);
    return static_cast<int32_t>(
        std::clamp(floored, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())));
}

QString lastTwoDigits(int32_t part)
{
    return (QStringLiteral("00") + QString::number(part)).right(2);
}

double hoursAndMinutes(const TimedPlayView& view, TimedPlayView::Field hours, TimedPlayView::Field minutes)
{
    return 3600 * fieldValue(view.fieldText(hours)) + 60 * fieldValue(view.fieldText(minutes));
}
} // namespace

// Each part is floored: 3725.9 gives 1, 2 and 5, shown as 01:02:05. Time below zero borrows from
// the hours, so -1 shows as -1:59:59.
QString formatHms(double s)
{
    const int32_t h = floorToInt32(s / 3600);
    const int32_t m = floorToInt32((s - 3600.0 * h) / 60);
    const int32_t c = floorToInt32(s - (3600.0 * h + 60.0 * m));
    return lastTwoDigits(h) + u':' + lastTwoDigits(m) + u':' + lastTwoDigits(c);
}

double fieldValue(const QString& text)
{
    QString number;
    bool point = false;
    for (const QChar ch : text) {
        if (ch == u' ' || ch == u'\t')
            continue;
        // A sign counts only before the first digit or point. Blanks are dropped inside a number
        // too, so "1 5h" reads as 15.
        if (number.isEmpty() && (ch == u'+' || ch == u'-'))
            number += ch;
        else if (ch >= u'0' && ch <= u'9')
            number += ch;
        else if (ch == u'.' && !point) {
            point = true;
            number += ch;
        } else
            break;
    }
    bool ok = false;
    const double value = number.toDouble(&ok); // "", "-", "." and "-." are not numbers: 0
    return ok ? value : 0;
}

TimedPlay::TimedPlay(const Clock& clock, TimedPlayView& view, std::function<void(bool waitForTrackEnd)> timeRanOut)
    : m_clock(clock), m_view(view), m_timeRanOut(std::move(timeRanOut))
{
}

double TimedPlay::readNow()
{
    const double raw = m_clock.sinceMidnight().count();
    // m_lastRaw is -1 until the first reading, which therefore never counts as a new day. A step
    // from 86399 to 1 adds 86400, so the result goes on to 86401.
    if (m_lastRaw >= 0 && raw < m_lastRaw - MidnightStep)
        m_days += SecondsPerDay;
    m_lastRaw = raw;
    return raw + m_days;
}

void TimedPlay::countDownClicked()
{
    using D = TimedPlayView::Display;
    if (m_view.countDownChecked()) {
        m_timedPlayStart = readNow();
        m_view.setTimerEnabled(true);
        m_view.setDisplayColour(D::CountDown, Active);
        m_view.setDisplayColour(D::TimeOfDay, Active);
        return;
    }
    // The finish limit runs on the same timer, so the timer stops only when neither box is
    // checked.
    if (!m_view.finishChecked()) {
        m_view.setTimerEnabled(false);
        m_view.setDisplayColour(D::TimeOfDay, Idle);
    }
    m_view.setDisplayColour(D::CountDown, Idle);
}

void TimedPlay::finishClicked()
{
    using D = TimedPlayView::Display;
    if (m_view.finishChecked()) {
        m_view.setTimerEnabled(true);
        m_view.setDisplayColour(D::FinishTime, Active);
        m_view.setDisplayColour(D::TimeOfDay, Active);
        return;
    }
    if (!m_view.countDownChecked()) {
        m_view.setTimerEnabled(false);
        m_view.setDisplayColour(D::TimeOfDay, Idle);
    }
    m_view.setDisplayColour(D::FinishTime, Idle);
}

void TimedPlay::restartClicked()
{
    using D = TimedPlayView::Display;
    m_timedPlayStart = readNow();
    const bool countDown = m_view.countDownChecked();
    const bool finish = m_view.finishChecked();
    if (!countDown && !finish)
        return;
    m_view.setTimerEnabled(true);
    if (countDown)
        m_view.setDisplayColour(D::CountDown, Active);
    if (finish)
        m_view.setDisplayColour(D::FinishTime, Active);
    m_view.setDisplayColour(D::TimeOfDay, Active);
}

void TimedPlay::tick()
{
    using D = TimedPlayView::Display;
    using F = TimedPlayView::Field;
    m_view.setDisplayText(D::TimeOfDay, m_clock.timeOfDay().toString(QStringLiteral("HH:mm:ss")));
    const double now = readNow();
    const double timeOfDay = now - m_days;
    bool reached = false;

    if (m_view.finishChecked()) {
        // At 23:00 (82800) a finish of 00:30 (1800) is 1800 + 86400 - 82800 = 5400 s away, shown
        // as 01:30:00.
        const double finish = hoursAndMinutes(m_view, F::FinishHours, F::FinishMinutes);
        // A finish time already passed today is tomorrow's.
        const double left = timeOfDay <= finish ? finish - timeOfDay : finish + SecondsPerDay - timeOfDay;
        m_view.setDisplayText(D::FinishTime, formatHms(left));
        if (left >= 0 && left < FinishWindow) {
            m_view.setDisplayColour(D::FinishTime, Reached);
            m_view.setDisplayColour(D::CountDown, Idle);
            reached = true;
        }
    }

    if (m_view.countDownChecked()) {
        // Read at each tick, so editing a box moves the end of a running count-down. One minute
        // ends at the first tick more than 54 s after the start; empty boxes give 0 and end it at
        // the next tick.
        const double length = hoursAndMinutes(m_view, F::CountDownHours, F::CountDownMinutes);
        const double left = m_timedPlayStart + length - now;
        m_view.setDisplayText(D::CountDown, formatHms(left));
        if (left < CountDownMargin) {
            m_view.setDisplayColour(D::CountDown, Reached);
            // If both limits are reached in one tick, the finish display goes back to idle here
            // and only the count-down shows as reached.
            m_view.setDisplayColour(D::FinishTime, Idle);
            reached = true;
        }
    }

    if (!reached)
        return;
    m_view.setTimerEnabled(false);
    if (m_timeRanOut)
        m_timeRanOut(m_view.waitForTrackEnd());
    // Set after the callback, so this colour replaces one given to the display during it.
    m_view.setDisplayColour(D::TimeOfDay, Reached);
}
