#pragma once

#include <QTime>
#include <chrono>

// Local time of day for the logic that needs it; tests substitute a manual clock.
class Clock {
public:
    using Seconds = std::chrono::duration<double>;
    virtual ~Clock() = default;
    // Seconds since local midnight, with fractions.
    virtual Seconds sinceMidnight() const = 0;
    // The local time of day.
    virtual QTime timeOfDay() const = 0;
};

class SystemClock final : public Clock {
public:
    Seconds sinceMidnight() const override { return Seconds(QTime::currentTime().msecsSinceStartOfDay() / 1000.0); }
    QTime timeOfDay() const override { return QTime::currentTime(); }
};
