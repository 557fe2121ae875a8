#pragma once

#include <QString>

// Play speed in per cent of normal (Slider2, 1..199) as the player's rate and as Label10's figure.
constexpr double speedRate(int percent)
{
    return percent / 100.0;
}

inline QString speedCaption(int percent)
{
    return QString::number(percent) + QLatin1Char('%');
}
