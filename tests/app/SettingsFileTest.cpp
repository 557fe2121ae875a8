/*
 * Checks the text format of the settings file from single numbers up to whole files. The number
 * tests cover parsing, rounding of halves and formatting, which the numeric lines of the file
 * build on. The file tests compare written bytes exactly and read them back, then shorten the
 * input to see which settings come back as absent. The last suite swaps one line at a time in an
 * otherwise default file and checks what that line yields, so line positions are as much a part of
 * the format as the values.
 */
#include "app/settings/SettingsFile.h"

#include <QList>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct NumberCase {
    const char* line;
    double value;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NumberCase. The quotes make leading and trailing blanks visible in a failure.
void PrintTo(const NumberCase& c, std::ostream* out)
{
    *out << '"' << c.line << '"';
}

class NumberRule : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberRule, ReadsTheNumberAtTheStartOfALine)
{
    EXPECT_DOUBLE_EQ(settingsfile::parseNumber(QString::fromUtf8(GetParam().line)), GetParam().value)
        << '"' << GetParam().line << '"';
}

// Blanks and tabs are dropped wherever they stand, so " 1 2 3" is 123. Reading stops at the first
// character that cannot continue the number: "1.2.3" gives 1.2, and an exponent without digits is
// ignored, as in "7e+". Hexadecimal takes no sign, so "-&H10" gives 0, and a digit outside ASCII
// does not count as one.
INSTANTIATE_TEST_SUITE_P(Cases, NumberRule,
                         ::testing::Values(NumberCase{" 9.75 ", 9.75}, NumberCase{"", 0}, NumberCase{"12", 12},
                                           NumberCase{"-3", -3}, NumberCase{"+4", 4}, NumberCase{" 1 2 3", 123},
                                           NumberCase{"\t- 5", -5}, NumberCase{"9 . 7 5", 9.75}, NumberCase{".5", 0.5},
                                           NumberCase{"5.", 5}, NumberCase{"-.25", -0.25}, NumberCase{"1e3", 1000},
                                           NumberCase{"1.5E-1", 0.15}, NumberCase{"2e+2x", 200}, NumberCase{"7e", 7},
                                           NumberCase{"7e+", 7}, NumberCase{"3x4", 3}, NumberCase{"1.2.3", 1.2},
                                           NumberCase{"--1", 0}, NumberCase{"abc", 0}, NumberCase{".", 0},
                                           NumberCase{"&HFF", 255}, NumberCase{"&h1a", 26}, NumberCase{"& H 10", 16},
                                           NumberCase{"&HG", 0}, NumberCase{"-&H10", 0}, NumberCase{"True", 0},
                                           NumberCase{"1e-400", 0}, NumberCase{"٣", 0}));

TEST(NumberRule, TooLargeForADoubleIsInfinite)
{
    EXPECT_EQ(settingsfile::parseNumber(u"1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(settingsfile::parseNumber(u"-1e999"), -std::numeric_limits<double>::infinity());
}

TEST(NumberRule, HalvesRoundToEven)
{
    // Only exact halves go to the even neighbour: 2.5 gives 2, but 2.51 gives 3. The 1e300 case
    // rules out rounding by way of an integer type. A result of negative zero for -0.5 would pass
    // too, since it compares equal to 0.
    const std::pair<double, double> cases[] = {{0.5, 0},   {1.5, 2},  {2.5, 2},  {3.5, 4}, {-0.5, 0},  {-1.5, -2},
                                               {-2.5, -2}, {2.49, 2}, {2.51, 3}, {7, 7},   {-2.6, -3}, {1e300, 1e300}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(settingsfile::roundHalfEven(value), rounded) << value;
}

TEST(NumberRule, WritesBlankNumberBlank)
{
    // A number that is not negative has a blank where the minus would stand, and every number ends
    // in a blank. The zero before the point is dropped, and at most four decimals remain. A value
    // that rounds to zero loses its minus.
    const std::pair<double, const char*> cases[] = {{1, " 1 "},        {9.75, " 9.75 "}, {12, " 12 "},
                                                    {100, " 100 "},    {0, " 0 "},       {-3, "-3 "},
                                                    {0.5, " .5 "},     {-0.25, "-.25 "}, {10.123456, " 10.1235 "},
                                                    {-0.00001, " 0 "}, {72, " 72 "},     {1.1, " 1.1 "}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(settingsfile::formatNumber(value), QString::fromLatin1(text)) << value;
        // Reading back gives the value rounded to four decimals: 10.123456 becomes 101234.56, then
        // 101235, then 10.1235. Adding 0.0 turns the negative zero from -0.00001 into a plain one.
        EXPECT_DOUBLE_EQ(settingsfile::parseNumber(settingsfile::formatNumber(value)),
                         std::round(value * 10000) / 10000 + 0.0);
    }
}

TEST(SettingsFile, InitialValuesGiveTheFirstRunFile)
{
    EXPECT_EQ(settingsfile::write({}),
              QByteArray("\r\n0\r\n0\r\n00\r\n00\r\n00\r\n01\r\n 1 \r\n 9.75 \r\n 100 \r\nFalse\r\n"));
}

TEST(SettingsFile, WritesEveryValueInItsLine)
{
    // Every field gets a value other than its first-run one, so a field that is not written or not
    // read shows up.
    settingsfile::Values values;
    values.albumFolder = QString::fromUtf8("/home/me/Albümme/");
    values.completionAction = 3;
    values.playMode = 2;
    // Time boxes are kept as text: "7" gains no leading zero, and the empty one still takes up a
    // line, so the lines after it keep their places.
    values.timeBoxes = {"7", "", "30", "02"};
    values.waitForTrackEnd = 0;
    values.fontSize = 12;
    values.playSpeed = 57;
    values.allowTrackTimeReads = true;
    const QByteArray bytes = settingsfile::write(values);
    EXPECT_EQ(bytes,
              QByteArray("/home/me/Alb\xC3\xBCmme/\r\n3\r\n2\r\n7\r\n\r\n30\r\n02\r\n 0 \r\n 12 \r\n 57 \r\nTrue\r\n"));

    // What is written reads back as the same settings.
    const settingsfile::Read read = settingsfile::read(bytes);
    EXPECT_EQ(read.albumFolder, values.albumFolder);
    EXPECT_EQ(read.completionAction, 3);
    EXPECT_EQ(read.playMode, 2);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(read.timeBoxes[i], values.timeBoxes[i]);
    EXPECT_EQ(read.waitForTrackEnd, 0);
    EXPECT_EQ(read.fontSize, 12.0);
    EXPECT_EQ(read.playSpeed, 57.0);
    EXPECT_EQ(read.allowTrackTimeReads, true);
}

TEST(SettingsFile, ShortOrEmptyFileLeavesTheMissingLinesOut)
{
    const settingsfile::Read empty = settingsfile::read("");
    EXPECT_FALSE(empty.albumFolder);
    EXPECT_FALSE(empty.allowTrackTimeReads);

    // Three lines: an empty album folder, then the two option groups; nothing after them.
    const settingsfile::Read shortFile = settingsfile::read("\r\n1\r\n2");
    // An empty line is a value, unlike a missing one: an optional without a value would not
    // compare equal to an empty string.
    EXPECT_EQ(shortFile.albumFolder, QString());
    EXPECT_EQ(shortFile.completionAction, 1);
    EXPECT_EQ(shortFile.playMode, 2);
    EXPECT_FALSE(shortFile.timeBoxes[0]);
    EXPECT_FALSE(shortFile.waitForTrackEnd);
    EXPECT_FALSE(shortFile.fontSize);
    EXPECT_FALSE(shortFile.playSpeed);
}

struct LineCase {
    // Becomes the end of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    // Counted from 1.
    int line;
    const char* text;
    std::optional<double> value; // what the line gives its control; none when the control keeps its own
};

void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.name;
}

class SettingsLine : public ::testing::TestWithParam<LineCase> {};

// Brings integer, floating-point and boolean settings to one type so that a single table can hold
// them all; true becomes 1. Text lines (1 and 4 to 7) have no case and give none, so a new numeric
// line needs its own case before it can be tested here.
std::optional<double> valueOfLine(const settingsfile::Read& read, int line)
{
    const auto asDouble = [](const auto& v) { return v ? std::optional<double>(*v) : std::nullopt; };
    switch (line) {
    case 2:
        return asDouble(read.completionAction);
    case 3:
        return asDouble(read.playMode);
    case 8:
        return asDouble(read.waitForTrackEnd);
    case 9:
        return read.fontSize;
    case 10:
        return read.playSpeed;
    case 11:
        return asDouble(read.allowTrackTimeReads);
    default:
        return std::nullopt;
    }
}

TEST_P(SettingsLine, GivesItsControlAValueOrNone)
{
    const LineCase& c = GetParam();
    QByteArray bytes = settingsfile::write({});
    QList<QByteArray> lines = bytes.split('\n');
    // Splitting at the line feed leaves the carriage return on each piece, so the replacement has
    // to bring its own.
    lines[c.line - 1] = QByteArray(c.text) + '\r';
    bytes = lines.join('\n');
    EXPECT_EQ(valueOfLine(settingsfile::read(bytes), c.line), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLine,
    ::testing::Values(LineCase{"action_3", 2, "3", 3}, LineCase{"action_7_names_no_button", 2, "7", std::nullopt},
                      LineCase{"action_minus_1", 2, "-1", std::nullopt}, LineCase{"action_2_5_to_even", 2, "2.5", 2},
                      LineCase{"action_3_5_to_even", 2, "3.5", std::nullopt},
                      LineCase{"action_minus_half_is_0", 2, "-0.5", 0}, LineCase{"action_text_is_0", 2, "x", 0},
                      LineCase{"mode_2", 3, " 2 ", 2}, LineCase{"mode_3", 3, "3", std::nullopt},
                      LineCase{"wait_grey", 8, " 2 ", 2}, LineCase{"wait_3_skipped", 8, " 3 ", std::nullopt},
                      LineCase{"wait_0_5_to_0", 8, ".5", 0}, LineCase{"font_unrounded", 9, " 12.5 ", 12.5},
                      LineCase{"font_huge", 9, "1e6", 1e6}, LineCase{"font_negative", 9, "-4", -4},
                      LineCase{"speed_rounded", 10, " 150.5 ", 150}, LineCase{"speed_hex", 10, "&H50", 80},
                      LineCase{"speed_negative", 10, "-20", -20}, LineCase{"ttr_True", 11, "True", 1},
                      LineCase{"ttr_lower_case", 11, "true", 0}, LineCase{"ttr_blank_after", 11, "True ", 0},
                      LineCase{"ttr_False", 11, "False", 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
