#pragma once

#include <QString>

// Minutes, a colon and two-digit seconds ("3:05") for track lengths and remaining time.
// Any tenth of a second or more counts as a whole second; minutes are not limited to 59.
QString formatTrackTime(double seconds);
