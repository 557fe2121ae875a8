#pragma once

#include <QString>

// Play speed in per cent of normal, as the player's rate and as the speed figure's text.
inline constexpr int kMinSpeedPercent = 1;
inline constexpr int kMaxSpeedPercent = 199;
inline constexpr int kNormalSpeedPercent = 100;

constexpr double speedRate(int percent)
{
    return percent / 100.0;
}

inline QString speedCaption(int percent)
{
    return QString::number(percent) + QLatin1Char('%');
}
