#pragma once

#include "platform/Clock.h"

#include <cmath>

// A clock that shows whatever time of day the test sets.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double seconds = 0) : m_seconds(seconds) {}

    void set(double seconds) { m_seconds = seconds; }
    void set(int h, int m, double s) { m_seconds = 3600.0 * h + 60.0 * m + s; }
    // Moves on, past midnight into the next day when it gets there.
    void advance(double seconds) { m_seconds = std::fmod(m_seconds + seconds, 86400.0); }

    Seconds sinceMidnight() const override { return Seconds(m_seconds); }
    QTime timeOfDay() const override { return QTime::fromMSecsSinceStartOfDay(int(std::floor(m_seconds * 1000))); }

private:
    double m_seconds;
};
