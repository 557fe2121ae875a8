// Timed play's limits on a manual clock with a plain view.
#include "timedplay/TimedPlay.h"
#include "timedplay/ManualClock.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using Display = TimedPlayView::Display;

// Stands in for the window: the tests write the fields and boxes, and TimedPlay writes the texts,
// colours and timer state. A display that was never set has no entry in the maps. Reading it with
// [] would add an empty one, so the tests ask count() when they mean "not yet set".
struct FakeTimedPlayView : TimedPlayView {
    // The Field value is the index itself, so its values have to stay 0 to 3 in the order of the
    // array below.
    QString fieldText(Field field) const override { return fields[field]; }
    bool countDownChecked() const override { return countDown; }
    bool finishChecked() const override { return finish; }
    bool waitForTrackEnd() const override { return wait; }
    void setDisplayText(Display display, const QString& text) override { texts[display] = text; }
    void setDisplayColour(Display display, const QColor& colour) override { colours[display] = colour; }
    void setTimerEnabled(bool enabled) override { timer = enabled; }

    // Text2(0..3): finish hours, finish minutes, count-down minutes, count-down hours.
    QString fields[4] = {"00", "00", "00", "01"};
    bool countDown = false;
    bool finish = false;
    // Waiting for the track's end is the default, so an expiry leaves timeUp set unless a test
    // turns this off.
    bool wait = true;
    bool timer = false;
    std::map<Display, QString> texts;
    std::map<Display, QColor> colours;
};

// Members are built in the order they are written: timed takes references to clock and view, so
// both must stand before it. No real timer runs; a tick happens only when a test makes one.
class TimedPlayTest : public ::testing::Test {
protected:
    ManualClock clock;
    bool timeUp = false;
    FakeTimedPlayView view;
    int skips = 0;
    // Keeps what timeUp was at the moment of the skip, because the next step clears it and a check
    // after the tick would come too late.
    bool timeUpAtSkip = false;
    // Reports reach a stand-in for the playback controller: timeUp set, then ">>" unless waiting.
    TimedPlay timed{clock, view, [this](bool waitForTrackEnd) {
                        timeUp = true;
                        if (waitForTrackEnd)
                            return;
                        ++skips;
                        timeUpAtSkip = timeUp;
                        timeUp = false; // as the end-of-track handling does
                    }};

    // The box is changed before the click is reported, as with a real check box, so the handler
    // finds the new state in the view.
    void checkCountDown(bool on)
    {
        view.countDown = on;
        timed.countDownClicked();
    }
    void checkFinish(bool on)
    {
        view.finish = on;
        timed.finishClicked();
    }
    // One second on, then a tick if the timer runs.
    void second()
    {
        // The clock moves even when the timer is off, so time goes on after an expiry but nothing
        // is evaluated.
        clock.advance(1);
        if (view.timer)
            timed.tick();
    }
    // Seconds until the timer stops, at most limit.
    int secondsUntilExpiry(int limit)
    {
        // Counts from 1, so an expiry at the very next tick gives 1. If the timer is still running
        // after limit seconds the result is -1, which no test expects.
        for (int i = 1; i <= limit; ++i) {
            second();
            if (!view.timer)
                return i;
        }
        return -1;
    }
};

TEST(formatHms, TwoDigitsEachFractionsDropped)
{
    // 363661 s is 101 hours, 1 minute and 1 second, and keeps "01" of the 101. For -5 the hours
    // round down to -1, which leaves 3595 s, or 59:55, for the rest.
    const std::pair<double, const char*> cases[] = {
        {0, "00:00:00"},      {65.9, "00:01:05"},  {3599.99, "00:59:59"},
        {3600, "01:00:00"},   {86399, "23:59:59"}, {360000, "00:00:00"}, // 100 hours keeps only its last two digits
        {363661, "01:01:01"}, {-5, "-1:59:55"}, // a negative time: floor, then a signed last two
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(formatHms(seconds), text) << seconds;
}

TEST(fieldValue, NumberTheTextBeginsWith)
{
    // Blanks are skipped wherever they stand, so "1 2" is 12. Reading stops at the first character
    // that cannot continue the number: a second point, a letter or a later sign. Text with no
    // digit in front of that point counts as 0.
    const std::pair<const char*, double> cases[] = {
        {"01", 1},      {" 5", 5}, {"5 ", 5}, {"1 2", 12}, {".5", 0.5}, {"-1", -1}, {"+2", 2}, {"1a", 1},
        {"1.2.3", 1.2}, {"ab", 0}, {"", 0},   {"-", 0},    {".", 0},    {"--1", 0}, {"1-", 1}, {"9e", 9},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(fieldValue(QString::fromLatin1(text)), value) << text;
}

// The limit is reached at five seconds left, not at zero: the tick that shows 00:00:06 still goes
// on.
TEST_F(TimedPlayTest, OneHourCountDownEndsWithLessThanSixSecondsLeft)
{
    clock.set(10, 0, 0.0);
    checkCountDown(true);
    EXPECT_TRUE(view.timer);
    EXPECT_EQ(view.colours[Display::CountDown], TimedPlay::Active);
    EXPECT_EQ(view.colours[Display::TimeOfDay], TimedPlay::Active);
    // count() looks without adding an entry, so the map still tells whether the first tick has
    // written anything.
    EXPECT_FALSE(view.texts.count(Display::CountDown)) << "switching on computes no display";

    second();
    EXPECT_EQ(view.texts[Display::CountDown], "00:59:59");
    EXPECT_EQ(view.texts[Display::TimeOfDay], "10:00:01");
    second();
    EXPECT_EQ(view.texts[Display::CountDown], "00:59:58");

    // 3600 - 5 = 3595 seconds after the start, less the two already spent above: 3593.
    EXPECT_EQ(secondsUntilExpiry(4000), 3600 - 5 - 2); // the tick at 10:59:55
    EXPECT_EQ(view.texts[Display::TimeOfDay], "10:59:55");
    EXPECT_EQ(view.texts[Display::CountDown], "00:00:05");
    EXPECT_EQ(view.colours[Display::CountDown], TimedPlay::Reached);
    // Only the limit that was reached turns to the Reached colour, along with the time of day; the
    // finish time was never switched on.
    EXPECT_EQ(view.colours[Display::FinishTime], TimedPlay::Idle);
    EXPECT_EQ(view.colours[Display::TimeOfDay], TimedPlay::Reached);
    EXPECT_TRUE(timeUp);
    EXPECT_EQ(skips, 0);
}

TEST_F(TimedPlayTest, ExpiryEndsTheTrackAtOnceUnlessWaitingForItsEnd)
{
    for (bool wait : {false, true}) {
        SCOPED_TRACE(wait);
        view.wait = wait;
        // With the minutes at "00" as well, the whole count-down is zero and has already run out
        // at its first tick.
        view.fields[3] = "00";
        timeUp = false;
        skips = 0;
        checkCountDown(true);
        second(); // a count-down of 0 ends at its first tick
        EXPECT_FALSE(view.timer);
        EXPECT_EQ(skips, wait ? 0 : 1);
        if (!wait) {
            EXPECT_TRUE(timeUpAtSkip) << "the end-of-track handling must find timeUp set";
        }
        // Without waiting, the skip has used timeUp up and it is false again. With waiting,
        // nothing has cleared it yet.
        EXPECT_EQ(timeUp, wait) << "waiting leaves timeUp for the track's end";
        // Switched off again so that the next pass starts a new count-down instead of going on
        // with an ended one.
        checkCountDown(false);
    }
}

// The finish time is reached when at least 0 and less than 10 seconds are left. Once it has
// passed, the next day's is meant, so half a second late shows almost a full day.
TEST_F(TimedPlayTest, FinishTimeReachedWithinTenSecondsAheadNeverAfter)
{
    struct Case {
        const char* hours;
        const char* minutes;
        double now;
        bool reached;
        const char* left;
    };
    // At 14:29:50 exactly 10 s are left and nothing ends, while half a second later the 9.5 s left
    // are shown as 00:00:09 and do end it. 00:05 seen from 23:59:59 is 300 + 86400 - 86399 = 301 s
    // away, shown as 00:05:01. 25:00 is 90000 s, so 3601 s are left.
    const Case cases[] = {
        {"14", "30", 14 * 3600 + 29 * 60 + 50.0, false, "00:00:10"},
        {"14", "30", 14 * 3600 + 29 * 60 + 50.5, true, "00:00:09"},
        {"14", "30", 14 * 3600 + 30 * 60 + 0.0, true, "00:00:00"},
        {"14", "30", 14 * 3600 + 30 * 60 + 0.5, false, "23:59:59"}, // passed: tomorrow's
        {"14", "30", 10 * 3600, false, "04:30:00"},
        // Across midnight a full day is counted, so these are reached in their last ten seconds.
        {"00", "00", 86395, true, "00:00:05"},
        {"00", "00", 0, true, "00:00:00"},
        {"23", "59", 86340 - 5, true, "00:00:05"},
        {"00", "05", 86399, false, "00:05:01"},
        // Beyond the end of the day: shown, never reached.
        {"25", "00", 86399, false, "01:00:01"},
        // Fields that are not numbers count as 0; fractions pass.
        {"xx", "", 86395, true, "00:00:05"},
        {".5", "00", 1795, true, "00:00:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1:%2 at %3").arg(c.hours, c.minutes).arg(c.now).toStdString());
        timeUp = false;
        view.fields[0] = c.hours;
        view.fields[1] = c.minutes;
        clock.set(c.now);
        // Checking the box starts the timer afresh for each case, and unchecking it at the end of
        // the loop keeps an expiry from reaching into the next one.
        checkFinish(true);
        timed.tick();
        EXPECT_EQ(view.texts[Display::FinishTime], c.left);
        EXPECT_EQ(timeUp, c.reached);
        // The timer stops exactly when the limit is reached, so one expiry cannot be reported
        // twice.
        EXPECT_EQ(view.timer, !c.reached);
        EXPECT_EQ(view.colours[Display::FinishTime], c.reached ? TimedPlay::Reached : TimedPlay::Active);
        checkFinish(false);
    }
}

TEST_F(TimedPlayTest, CountDownAcrossMidnightKeepsCounting)
{
    view.fields[3] = "02"; // two hours from 23:30
    clock.set(23, 30, 0);
    checkCountDown(true);
    // The clock now reads less than at the start, which has to be taken as a passed midnight. 30
    // minutes and 4 seconds have gone, and 2:00:00 less 0:30:04 is 01:29:56.
    clock.set(0, 0, 4);
    timed.tick();
    EXPECT_EQ(view.texts[Display::CountDown], "01:29:56");
    EXPECT_FALSE(timeUp);
    // Six seconds are left here, one too many; the next second brings it to five and ends it.
    clock.set(1, 29, 54);
    timed.tick();
    EXPECT_FALSE(timeUp);
    clock.set(1, 29, 55);
    timed.tick();
    EXPECT_TRUE(timeUp);

    // A count-down longer than a day counts every midnight it passes.
    view.fields[3] = "30";
    timeUp = false;
    clock.set(12, 0, 0);
    checkCountDown(false);
    checkCountDown(true);
    // The hours run on from 12:00 past midnight to 17:00 the next day, 29 of the 30 hours. At the
    // second 12 the clock reads the same as at the start although a whole day has gone, so
    // comparing with the start alone would not do.
    for (int h : {18, 0, 6, 12, 17}) {
        clock.set(h, 0, 0);
        timed.tick();
    }
    EXPECT_EQ(view.texts[Display::CountDown], "01:00:00");
    EXPECT_FALSE(timeUp);
}

TEST_F(TimedPlayTest, FirstLimitReachedEndsTimedPlayAndIdlesTheOther)
{
    view.fields[3] = "00";
    view.fields[2] = "10"; // count-down of 10 minutes from 12:00
    view.fields[0] = "12";
    view.fields[1] = "05"; // finish at 12:05
    clock.set(12, 0, 0);
    checkCountDown(true);
    checkFinish(true);
    // The finish time ends play with 9 s left, at 12:04:51 or 291 seconds after the start. The
    // count-down then has 600 - 291 = 309 s to go, the 00:05:09 checked below.
    EXPECT_EQ(secondsUntilExpiry(1000), 5 * 60 - 9);
    EXPECT_EQ(view.colours[Display::FinishTime], TimedPlay::Reached);
    EXPECT_EQ(view.colours[Display::CountDown], TimedPlay::Idle);
    EXPECT_EQ(view.texts[Display::CountDown], "00:05:09") << "the last count-down shown stays";

    // Both reached in one tick: the count-down's colours win.
    timeUp = false;
    clock.set(12, 4, 55);
    // With 0 minutes and 0 hours the count-down is over at its first tick, and at 12:04:55 the
    // finish time is 5 s ahead, so the one tick finds both.
    view.fields[2] = "00";
    timed.restartClicked();
    timed.tick();
    EXPECT_EQ(view.colours[Display::CountDown], TimedPlay::Reached);
    EXPECT_EQ(view.colours[Display::FinishTime], TimedPlay::Idle);
}

// The timer runs as long as at least one box is checked, and the time of day shows the Active
// colour along with it.
TEST_F(TimedPlayTest, ClicksSwitchTheTimerAndColours)
{
    clock.set(9, 0, 0);
    checkCountDown(true);
    checkFinish(true);
    checkCountDown(false);
    EXPECT_TRUE(view.timer) << "the finish time still runs";
    EXPECT_EQ(view.colours[Display::CountDown], TimedPlay::Idle);
    EXPECT_EQ(view.colours[Display::TimeOfDay], TimedPlay::Active);
    clock.set(9, 30, 0);
    timed.tick();
    // The count-down was switched off before any tick, so it must not have written a text, even
    // though the timer ticks for the finish time.
    EXPECT_FALSE(view.texts.count(Display::CountDown)) << "an unchecked limit is not evaluated";
    checkFinish(false);
    EXPECT_FALSE(view.timer);
    EXPECT_EQ(view.colours[Display::FinishTime], TimedPlay::Idle);
    EXPECT_EQ(view.colours[Display::TimeOfDay], TimedPlay::Idle);

    // "R" with no limit on only moves the start.
    clock.set(10, 0, 0);
    timed.restartClicked();
    EXPECT_FALSE(view.timer);
    // The start is held in seconds since midnight, here 36000.
    EXPECT_DOUBLE_EQ(timed.timedPlayStart(), 10 * 3600);
}

// The start is fixed when the box is checked or "R" is clicked, while the length is read from the
// fields at each tick. From 8:00, one hour leaves 40 minutes at 8:20, and two hours leave 1:40:00.
TEST_F(TimedPlayTest, RestartAndRecheckCountFromNowAndEditsApplyAtTheNextTick)
{
    clock.set(8, 0, 0);
    checkCountDown(true);
    clock.set(8, 20, 0);
    timed.tick();
    EXPECT_EQ(view.texts[Display::CountDown], "00:40:00");
    view.fields[3] = "02";
    timed.tick();
    EXPECT_EQ(view.texts[Display::CountDown], "01:40:00") << "lengthened from the same start";
    // Moves the start to 8:20, so the full two hours are ahead again.
    timed.restartClicked();
    timed.tick();
    EXPECT_EQ(view.texts[Display::CountDown], "02:00:00");
    clock.set(8, 30, 0);
    // Unchecking and checking again sets a new start just as "R" does, now at 8:30.
    checkCountDown(false);
    checkCountDown(true);
    timed.tick();
    EXPECT_EQ(view.texts[Display::CountDown], "02:00:00");
}

TEST_F(TimedPlayTest, RestartAfterAnExpiryRunsAgainWithoutClearingTimeUp)
{
    // A count-down of zero is the shortest way to an expiry. The view waits for the track's end by
    // default, so timeUp stays set after it.
    view.fields[3] = "00";
    clock.set(8, 0, 0);
    checkCountDown(true);
    second();
    ASSERT_TRUE(timeUp);
    ASSERT_FALSE(view.timer);
    // Has to come before the next tick, since a count-down of zero would end at once again.
    view.fields[3] = "01";
    timed.restartClicked();
    EXPECT_TRUE(view.timer);
    EXPECT_TRUE(timeUp) << "the next track end still ends play";
    EXPECT_EQ(view.colours[Display::CountDown], TimedPlay::Active);
}

} // namespace
