#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// The settings file "settings.ini": eleven lines, CR LF after each, UTF-8.
//   1 album folder          5 finish-at minutes      9 track list font size (" 9.75 ")
//   2 completion action     6 count-down minutes    10 play speed in percent (" 100 ")
//   3 play mode             7 count-down hours      11 "True" or "False" ("Allow track time reads")
//   4 finish-at hours       8 "Wait for track to end" (" 1 ")
// Lines 2 and 3 are one digit; lines 1 and 4 to 7 are texts written unchanged.
namespace settingsfile {

// The number at the start of a line. Blanks, tabs and line feeds are ignored wherever they stand;
// then the longest run that forms a number is taken: an optional sign, digits, an optional period
// and digits, an optional exponent ("E" or "e", optional sign, digits); or "&H" and hexadecimal
// digits. A line that does not begin with a number gives 0; a number too large for a double gives
// an infinity of its sign.
double parseNumber(QStringView line);

// The nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);

// A blank (or a minus sign for a negative number), the number in its shortest decimal form with at
// most four decimals, then a blank: " 9.75 ", " 12 ", "-3 ", " .5 ".
QString formatNumber(double value);

// What the controls hold, as the file stores it.
struct Values {
    QString albumFolder;
    int completionAction = 0; // a CompletionAction
    int playMode = 0;         // a PlayMode
    // Finish-at hours, finish-at minutes, count-down minutes, count-down hours.
    std::array<QString, 4> timeBoxes{QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00"),
                                     QStringLiteral("01")};
    int waitForTrackEnd = 1; // "Wait for track to end": 0 unchecked, 1 checked, 2 grey
    double fontSize = 9.75;
    int playSpeed = 100;
    bool allowTrackTimeReads = false;
};

inline constexpr int kCompletionActions = 4;
inline constexpr int kPlayModes = 3;

// The file's bytes for these values.
QByteArray write(const Values& values);

// The settings a file gives, each only when its line is present and holds a value its control can
// take; anything else keeps the control's value. Lines past a missing one are missing too.
struct Read {
    std::optional<QString> albumFolder;
    std::optional<int> completionAction; // 0..3
    std::optional<int> playMode;         // 0..2
    std::array<std::optional<QString>, 4> timeBoxes;
    std::optional<int> waitForTrackEnd; // 0, 1 or 2
    std::optional<double> fontSize;     // the number as read, unrounded; the list keeps it within its bounds
    std::optional<double> playSpeed;    // rounded; the slider keeps it within its range
    std::optional<bool> allowTrackTimeReads;
};

Read read(QByteArrayView bytes);

} // namespace settingsfile
