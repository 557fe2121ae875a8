#include "media/SoundOutputSink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr media::AudioFormat kOut{44100, 2};

// An output that opens or not as told, and says why not.
class ScriptedSink final : public media::AudioSink {
public:
    ScriptedSink(bool opens, std::string why) : m_opens(opens), m_why(std::move(why)) {}
    bool open(const media::AudioFormat&) override { return m_opens; }
    std::string openFailure() const override { return m_opens ? std::string() : m_why; }
    void close() override {}
    std::size_t write(std::span<const float> frames) override { return frames.size() / 2; }
    std::size_t queuedFrames() const override { return 0; }
    std::size_t targetFrames() const override { return 4410; }
    void pause(bool) override {}
    std::size_t flush() override { return 0; }
    void setVolume(float v) override { volume = v; }
    float volume = 1.0f;

private:
    bool m_opens;
    std::string m_why;
};

// What the finder gives at each call: a sink that opens, one that does not, or none, with the outputs passed over.
struct Found {
    enum { None, Refusing, Opening } kind;
    std::string why;
};

struct Case {
    const char* name;
    bool foundAtStart; // a sink found at start-up, which refuses the format
    std::vector<Found> finds;
    std::vector<std::string> failures; // openFailure() after each open()
};

// The output found at start-up, or one found again at each open() that finds none opening: a sound server started
// later is used, and the reason names every output passed over.
TEST(SoundOutputSink, FindsAnOutputAgainUntilOneOpens)
{
    const std::vector<Case> cases = {
        {"none at start, a server later",
         false,
         {{Found::None, "no sound server answers and no sound device"}, {Found::Opening, "no sound server answers"}},
         {"no sound server answers and no sound device", ""}},
        {"a device that refuses the format",
         true,
         {{Found::Refusing, "no sound server answers"}, {Found::None, "no sound server answers"}},
         {"no sound server answers and the device refused 44100 Hz stereo", "no sound server answers"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t calls = 0;
        ScriptedSink* last = nullptr;
        media::SoundOutputSink sink(
            c.foundAtStart ? std::make_unique<ScriptedSink>(false, "the device refused 44100 Hz stereo") : nullptr,
            "no sound server answers", [&](std::string& why) -> std::unique_ptr<media::AudioSink> {
                const Found& f = c.finds.at(calls++);
                why = f.why;
                if (f.kind == Found::None)
                    return nullptr;
                auto made =
                    std::make_unique<ScriptedSink>(f.kind == Found::Opening, "the device refused 44100 Hz stereo");
                last = made.get();
                return made;
            });
        sink.setVolume(0.25f);
        for (const std::string& failure : c.failures) {
            EXPECT_EQ(sink.open(kOut), failure.empty());
            EXPECT_EQ(sink.openFailure(), failure);
        }
        EXPECT_EQ(calls, c.finds.size());
        if (c.failures.back().empty()) {
            ASSERT_NE(last, nullptr);
            EXPECT_FLOAT_EQ(last->volume, 0.25f);
            const std::vector<float> frames(200, 0.0f);
            EXPECT_EQ(sink.write(frames), 100u);
            // Open, it is kept: the finder is not asked again.
            EXPECT_TRUE(sink.open(kOut));
            EXPECT_EQ(calls, c.finds.size());
        }
    }
}

} // namespace
