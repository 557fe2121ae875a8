#include "media/TempoStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 44100;

std::vector<float> sine(std::size_t frames, double hz = 440.0)
{
    std::vector<float> out(frames * 2);
    for (std::size_t i = 0; i < frames; ++i)
        out[2 * i] = out[2 * i + 1] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * hz * i / kRate));
    return out;
}

// Rising zero crossings of the left channel per second: the tone's pitch.
double pitch(const std::vector<float>& audio)
{
    int crossings = 0;
    for (std::size_t i = 2; i < audio.size(); i += 2)
        crossings += audio[i - 2] < 0.0f && audio[i] >= 0.0f;
    return crossings / (static_cast<double>(audio.size() / 2) / kRate);
}

// Feeds the input in decoder-sized chunks, taking output as it appears, and checks the bookkeeping on the way.
std::vector<float> run(media::TempoStage& stage, const std::vector<float>& in, std::size_t chunk = 1024)
{
    std::vector<float> out;
    std::vector<float> buf(4096 * 2);
    auto drain = [&] {
        while (const std::size_t n = stage.take(buf))
            out.insert(out.end(), buf.begin(), buf.begin() + n * 2);
    };
    for (std::size_t at = 0; at < in.size(); at += chunk * 2) {
        stage.put(std::span(in).subspan(at, std::min(chunk * 2, in.size() - at)));
        drain();
        EXPECT_NEAR(stage.takenSourceFrames() + stage.heldSourceFrames(), stage.putFrames(), 1e-6);
        // SoundTouch holds back about 100 ms of input, never much more.
        EXPECT_LT(stage.heldSourceFrames(), 0.25 * kRate + chunk);
        EXPECT_GE(stage.heldSourceFrames(), -1e-6);
    }
    stage.finish();
    drain();
    return out;
}

// The longest run of quiet frames (below 1 % of full scale on both channels) between the first and the last loud
// one: a 440 Hz sine at half scale is that quiet for well under 0.1 ms at each zero crossing.
std::size_t longestHole(const std::vector<float>& audio)
{
    std::size_t longest = 0, run = 0;
    bool loudSeen = false;
    for (std::size_t i = 0; i + 1 < audio.size(); i += 2) {
        if (std::abs(audio[i]) < 0.01f && std::abs(audio[i + 1]) < 0.01f) {
            ++run;
            continue;
        }
        if (loudSeen)
            longest = std::max(longest, run);
        loudSeen = true;
        run = 0;
    }
    return longest;
}

TEST(TempoStage, RateOneIsBypassedBitExact)
{
    media::TempoStage stage({kRate, 2});
    EXPECT_TRUE(stage.bypassed());
    const auto in = sine(10000);
    EXPECT_EQ(run(stage, in, 333), in);
    EXPECT_EQ(stage.heldSourceFrames(), 0.0);
}

TEST(TempoStage, LengthFollowsTheRateAndThePitchStays)
{
    const std::size_t frames = 3 * kRate;
    for (double rate : {0.5, 0.77, 1.5, 1.99}) {
        SCOPED_TRACE(rate);
        media::TempoStage stage({kRate, 2}, rate);
        EXPECT_FALSE(stage.bypassed());
        const auto out = run(stage, sine(frames));
        EXPECT_NEAR(static_cast<double>(out.size() / 2), frames / rate, 2.0);
        EXPECT_NEAR(pitch(out), 440.0, 5.0);
        EXPECT_TRUE(stage.drained());
        EXPECT_DOUBLE_EQ(stage.takenSourceFrames(), static_cast<double>(frames));
        EXPECT_DOUBLE_EQ(stage.heldSourceFrames(), 0.0);
    }
}

TEST(TempoStage, SlowestRateStretchesAHundredfold)
{
    media::TempoStage stage({kRate, 2}, 0.001); // clamped to 0.01
    EXPECT_DOUBLE_EQ(stage.rate(), media::TempoStage::kMinRate);
    const auto out = run(stage, sine(kRate / 10), 256);
    EXPECT_NEAR(static_cast<double>(out.size() / 2), kRate * 10.0, 2.0);
}

// Going back to 1.0 mid-stream releases what SoundTouch held and then passes audio through; no source time is lost.
TEST(TempoStage, SwitchingToRateOneMidStreamKeepsTheTotals)
{
    media::TempoStage stage({kRate, 2}, 1.5);
    const auto first = sine(kRate);
    const auto second = sine(kRate);
    std::vector<float> buf(1 << 20);
    std::size_t outFrames = 0;
    stage.put(first);
    outFrames += stage.take(buf);
    stage.setRate(1.0);
    EXPECT_TRUE(stage.bypassed());
    EXPECT_NEAR(stage.takenSourceFrames() + stage.heldSourceFrames(), kRate, 1e-6);
    stage.put(second);
    stage.finish();
    outFrames += stage.take(buf);
    EXPECT_NEAR(static_cast<double>(outFrames), kRate / 1.5 + kRate, 2.0);
    EXPECT_DOUBLE_EQ(stage.takenSourceFrames(), 2.0 * kRate);
}

TEST(TempoStage, ClearDropsEverythingHeld)
{
    media::TempoStage stage({kRate, 2}, 0.5);
    stage.put(sine(8000));
    stage.clear();
    EXPECT_EQ(stage.available(), 0u);
    EXPECT_EQ(stage.putFrames(), 0);
    EXPECT_DOUBLE_EQ(stage.heldSourceFrames(), 0.0);
    const auto out = run(stage, sine(kRate));
    EXPECT_NEAR(static_cast<double>(out.size() / 2), kRate / 0.5, 2.0);
}

} // namespace

namespace {

// Heard whole to the last frame at any speed: no hole of 2 ms or more, also right before the end, where the stage
// has to push out what it still holds.
TEST(TempoStage, NoHoleToTheLastFrame)
{
    for (double rate : {0.5, 0.75, 1.5}) {
        SCOPED_TRACE(rate);
        media::TempoStage stage({kRate, 2}, rate);
        const auto out = run(stage, sine(2 * kRate));
        EXPECT_NEAR(static_cast<double>(out.size() / 2), 2 * kRate / rate, 2.0);
        EXPECT_LT(longestHole(out), static_cast<std::size_t>(kRate / 500));
    }
}

// A second input joined from a clean boundary: the first keeps its speed to its last frame, the second has its own
// from its first, and nothing of either is lost, doubled or blended into the other.
TEST(TempoStage, SpeedChangedFromHereKeepsBothSidesWhole)
{
    const struct {
        double from, to;
    } cases[] = {{1.0, 0.5}, {0.5, 1.0}, {0.5, 1.5}, {0.5, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        media::TempoStage stage({kRate, 2}, c.from);
        std::vector<float> out;
        std::vector<float> buf(4096 * 2);
        const auto drain = [&] {
            while (const std::size_t n = stage.take(buf))
                out.insert(out.end(), buf.begin(), buf.begin() + n * 2);
        };
        const auto first = sine(kRate, 440.0);
        for (std::size_t at = 0; at < first.size(); at += 2048) {
            stage.put(std::span(first).subspan(at, std::min<std::size_t>(2048, first.size() - at)));
            drain();
        }
        stage.setRateFromHere(c.to);
        const std::size_t boundary = out.size() / 2 + stage.available();
        EXPECT_NEAR(static_cast<double>(boundary), kRate / c.from, 2.0) << "the first input is all out at its speed";
        const auto second = sine(kRate, 660.0);
        for (std::size_t at = 0; at < second.size(); at += 2048) {
            stage.put(std::span(second).subspan(at, std::min<std::size_t>(2048, second.size() - at)));
            drain();
        }
        stage.finish();
        drain();
        EXPECT_NEAR(static_cast<double>(out.size() / 2), kRate / c.from + kRate / c.to, 4.0);
        EXPECT_DOUBLE_EQ(stage.takenSourceFrames(), 2.0 * kRate);
        EXPECT_LT(longestHole(out), static_cast<std::size_t>(kRate / 500));
        const std::vector<float> tail(out.begin() + static_cast<std::ptrdiff_t>(boundary * 2), out.end());
        EXPECT_NEAR(pitch(tail), 660.0, 8.0);
    }
}

} // namespace
