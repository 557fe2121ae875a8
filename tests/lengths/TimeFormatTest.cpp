/*
 * Checks by table that seconds become minutes and two-digit seconds: halves round up, 0.1 already
 * shows as "0:01", and minutes run on past 59 instead of turning into hours.
 */
#include "lengths/TimeFormat.h"

#include <gtest/gtest.h>

TEST(formatTrackTime, Table)
{
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "0:00"},      {0.05, "0:00"},  {0.1, "0:01"},    {0.2, "0:01"},     {0.5, "0:01"},
        {3.05, "0:03"},   {58.5, "0:59"},  {59.5, "1:00"},   {125, "2:05"},     {185, "3:05"},
        {599.5, "10:00"}, {3600, "60:00"}, {7322.2, "122:03"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatTrackTime(c.seconds), QString(c.text)) << c.seconds;
}
