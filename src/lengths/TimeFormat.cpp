/*
 * Rounds a length up from a tenth of a second, then splits it into minutes and seconds.
 */
#include "lengths/TimeFormat.h"

#include <cmath>

QString formatTrackTime(double seconds)
{
    // Added before the split so the carry reaches the minutes: 59.5 becomes 60.4, giving "1:00".
    const double a = seconds + 0.9;
    const double minutes = std::floor(a / 60.0);
    const long long secs = static_cast<long long>(std::floor(a - 60.0 * minutes));
    const QString twoDigits = (QStringLiteral("00") + QString::number(secs)).right(2);
    return QString::number(static_cast<long long>(minutes)) + QLatin1Char(':') + twoDigits;
}
