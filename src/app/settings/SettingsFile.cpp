/*
 * Converts between the settings values and the lines of their text file, without opening a file
 * itself. write() puts the values out in line order and read() takes them back by line number, so
 * the two must change together. Numbers pass through compact() and then the hexadecimal or the
 * decimal parser; those that pick a choice are also rounded and checked against their range. Bad
 * input raises no error: a number becomes 0, or an optional stays empty.
 */
#include "app/settings/SettingsFile.h"

#include "files/TextLines.h"

#include <QStringList>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace settingsfile {

namespace {

bool isIgnored(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The line without the characters the rule ignores; anything outside ASCII ends the number anyway.
std::string compact(QStringView line)
{
    std::string text;
    text.reserve(static_cast<size_t>(line.size()));
    for (const QChar c : line) {
        // Dropping a blank joins its neighbours, so "1 2" reads as 12. A carriage return is not
        // dropped and ends the number.
        if (isIgnored(c))
            continue;
        text.push_back(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '\x7F');
    }
    return text;
}

// Stops at the first character that is no hex digit, so "&H1F" gives 31 and "&H" alone gives 0.
// Summing in a double lets a long run grow without integer overflow.
double parseHex(const std::string& text, size_t from)
{
    double value = 0.0;
    for (size_t i = from; i < text.size() && hexValue(text[i]) >= 0; ++i)
        value = value * 16.0 + hexValue(text[i]);
    return value;
}

// Finds where the number ends first, then converts just that stretch: "12.5abc" gives 12.5. At
// least one digit must stand before or after the period, which also guarantees that text[0] exists
// further down.
double parseDecimal(const std::string& text)
{
    size_t i = 0;
    const size_t size = text.size();
    if (i < size && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < size && isDigit(text[i]))
        ++i, ++digits;
    if (i < size && text[i] == '.') {
        ++i;
        while (i < size && isDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0.0;
    size_t end = i;
    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < size && (text[j] == '+' || text[j] == '-'))
            ++j;
        // An exponent counts only with a digit in it; for "5e" or "5e+" the end stays before the
        // letter and the result is 5.
        if (j < size && isDigit(text[j])) {
            while (j < size && isDigit(text[j]))
                ++j;
            end = j;
        }
    }

    // from_chars takes no "+" and is independent of the process's locale.
    const bool negative = text[0] == '-';
    const size_t start = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    double magnitude = 0.0;
    const auto [ptr, error] = std::from_chars(text.data() + start, text.data() + end, magnitude);
    if (error == std::errc::result_out_of_range) {
        // Out of range either way: a large exponent overflows, a large negative one underflows.
        const size_t exponent = text.find_first_of("eE", start);
        const bool underflow = exponent != std::string::npos && exponent + 1 < end && text[exponent + 1] == '-';
        magnitude = underflow ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -magnitude : magnitude;
}

} // namespace

double parseNumber(QStringView line)
{
    const std::string text = compact(line);
    if (text.size() >= 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h'))
        return parseHex(text, 2);
    return parseDecimal(text);
}

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double nearest = std::round(value); // halves away from zero
    // Halving first moves the tie away from .5: 2.5 becomes 1.25, rounds to 1 and doubles to 2,
    // while 3.5 becomes 1.75, rounds to 2 and doubles to 4.
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return nearest;
}

QString formatNumber(double value)
{
    const double rounded = std::round(value * 10000.0) / 10000.0;
    QString digits = QString::number(std::fabs(rounded), 'f', 4);
    // Four decimals are always present here, so the period stops this loop before it can eat zeros
    // of the whole part: "100.0000" becomes "100." and then "100".
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    if (digits.endsWith(QLatin1Char('.')))
        digits.chop(1);
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    // The sign comes from the rounded value, so -0.00001 is written as " 0 " and not with a minus.
    const bool negative = rounded < 0.0;
    return (negative ? QLatin1Char('-') : QLatin1Char(' ')) + digits + QLatin1Char(' ');
}

QByteArray write(const Values& values)
{
    QStringList lines;
    lines.reserve(11);
    lines << values.albumFolder << QString::number(values.completionAction) << QString::number(values.playMode);
    for (const QString& box : values.timeBoxes)
        lines << box;
    lines << formatNumber(values.waitForTrackEnd) << formatNumber(values.fontSize) << formatNumber(values.playSpeed)
          << (values.allowTrackTimeReads ? QStringLiteral("True") : QStringLiteral("False"));
    return textlines::encodeLines(lines);
}

namespace {

// The rounded number when it names one of `count` choices.
std::optional<int> choice(const QString& line, int count)
{
    const double index = roundHalfEven(parseNumber(line));
    // Checked before the cast, since an infinity cannot be converted to int. With four choices 2.5
    // gives 2, but 3.5 rounds to 4 and gives none.
    if (!(index >= 0.0 && index < count))
        return std::nullopt;
    return static_cast<int>(index);
}

} // namespace

Read read(QByteArrayView bytes)
{
    const QStringList lines = textlines::decodeLines(bytes);
    // Numbers count from 1 as in the file's description. Null past the end means that a short file
    // fills the leading settings and leaves the rest empty.
    const auto line = [&lines](int number) -> const QString* {
        return number <= lines.size() ? &lines[number - 1] : nullptr;
    };
    Read result;
    if (const QString* text = line(1))
        result.albumFolder = *text;
    if (const QString* text = line(2))
        result.completionAction = choice(*text, kCompletionActions);
    if (const QString* text = line(3))
        result.playMode = choice(*text, kPlayModes);
    for (int box = 0; box < 4; ++box)
        if (const QString* text = line(4 + box))
            result.timeBoxes[box] = *text;
    // "Wait for track to end" takes 0 (unchecked), 1 (checked) and 2 (grey) only.
    if (const QString* text = line(8))
        result.waitForTrackEnd = choice(*text, 3);
    if (const QString* text = line(9))
        result.fontSize = parseNumber(*text);
    if (const QString* text = line(10))
        result.playSpeed = roundHalfEven(parseNumber(*text));
    // The match is exact and case-sensitive; other text on this line reads as false, not as a
    // missing setting.
    if (const QString* text = line(11))
        result.allowTrackTimeReads = *text == QLatin1String("True");
    return result;
}

} // namespace settingsfile
