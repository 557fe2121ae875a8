#include "common/MediaFixtures.h"

#include "lengths/Decoder.h"
#include "lengths/TrackLength.h"

#include <QFile>
#include <QLoggingCategory>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::int64_t decodeAll(media::Decoder& d)
{
    std::vector<float> buf(4096 * d.format().channels);
    std::int64_t total = 0;
    while (const std::size_t n = d.read(buf))
        total += static_cast<std::int64_t>(n);
    return total;
}

TEST(Decoder, ManifestIsThere)
{
    ASSERT_GE(readManifest().size(), 15u) << "fixtures missing in " QUORVANE_FIXTURES;
}

// Every kind of file: the announced length is what decoding delivers, and matches the synthesised tone. A file
// counted while it is read delivers the same: the count's result, taken in the middle of the reads (a seek index,
// or libmpg123's own scan for a stream the walk refuses), leaves the reads where they were.
TEST(Decoder, LengthIsExactlyWhatDecodes)
{
    for (const auto count : {media::LengthCount::First, media::LengthCount::WhileReading}) {
        for (const FixtureEntry& e : readManifest()) {
            SCOPED_TRACE(e.name.toStdString() + (count == media::LengthCount::First ? ", counted first" : ", counted while read"));
            auto d = media::openDecoder(QFile::encodeName(e.path()).toStdString(), count);
            if (e.frames == -1) {
                EXPECT_EQ(d, nullptr);
                continue;
            }
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->format().sampleRate, e.rate);
            const std::int64_t decoded = decodeAll(*d);
            if (e.frames > 0) {
                EXPECT_EQ(d->lengthFrames(), e.frames);
            }
            EXPECT_EQ(decoded, d->lengthFrames());
            // Dropped while its count may still run: the count ends with it.
            media::openDecoder(QFile::encodeName(e.path()).toStdString(), count).reset();
        }
    }
}

TEST(Decoder, TruncatedTaggedFileIsCountedNotTakenFromTheTag)
{
    auto whole = media::openDecoder(QFile::encodeName(fixture("vbr.mp3")).toStdString());
    auto cut = media::openDecoder(QFile::encodeName(fixture("truncated.mp3")).toStdString());
    ASSERT_TRUE(whole && cut);
    EXPECT_LT(cut->lengthFrames(), whole->lengthFrames() * 6 / 10);
    EXPECT_GT(cut->lengthFrames(), whole->lengthFrames() * 4 / 10);
}

TEST(Decoder, SeekThenReadEndsAtTheLength)
{
    for (const char* name : {"vbr.mp3", "cbr-notag.mp3", "pcm16.wav"}) {
        SCOPED_TRACE(name);
        auto d = media::openDecoder(QFile::encodeName(fixture(name)).toStdString());
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->seek(d->lengthFrames() - 1000));
        EXPECT_EQ(decodeAll(*d), 1000);
    }
}

// A seek lands on the very sample asked for, in files whose length was counted from their frames as in tagged ones:
// what it reads matches the same stretch of a decode from the start (a tone sweep: one sample off differs by 0.06).
// The first frame after a seek is left out: libmpg123 decodes it without the bit reservoir it had in the sweep.
TEST(Decoder, SeekLandsOnTheSampleAskedFor)
{
    constexpr std::int64_t kSettle = 1152;
    for (const char* name : {"vbr-notag.mp3", "cbr-notag.mp3", "vbr.mp3"}) {
        SCOPED_TRACE(name);
        const std::string path = QFile::encodeName(fixture(name)).toStdString();
        auto whole = media::openDecoder(path);
        ASSERT_NE(whole, nullptr);
        const int channels = whole->format().channels;
        std::vector<float> all(static_cast<std::size_t>(whole->lengthFrames() * channels));
        ASSERT_EQ(static_cast<std::int64_t>(whole->read(all)), whole->lengthFrames());
        for (const std::int64_t frame : {std::int64_t{70001}, whole->lengthFrames() / 2, whole->lengthFrames() - 3000}) {
            SCOPED_TRACE(frame);
            // Counted while read: the seek waits for the count and its index.
            auto d = media::openDecoder(path, media::LengthCount::WhileReading);
            ASSERT_TRUE(d && d->seek(frame));
            std::vector<float> got(static_cast<std::size_t>(3000 * channels));
            ASSERT_EQ(d->read(got), 3000u);
            float worst = 0.0f;
            for (std::size_t i = kSettle * channels; i < got.size(); ++i)
                worst = std::max(worst, std::abs(got[i] - all[static_cast<std::size_t>(frame * channels) + i]));
            EXPECT_LT(worst, 1e-4f);
        }
    }
}

TEST(readTrackSeconds, DurationInSecondsAndZeroForBadFiles)
{
    EXPECT_DOUBLE_EQ(readTrackSeconds(fixture("tone440-3s.mp3")), 3.0);
    for (const char* bad : {"notaudio.mp3", "empty.mp3", "folder.mp3", "no-such-file.mp3"})
        EXPECT_EQ(readTrackSeconds(fixture(bad)), 0.0) << bad;
}

TEST(readTrackLength, TextOrEmpty)
{
    EXPECT_EQ(readTrackLength(fixture("vbr.mp3")), QStringLiteral("0:05"));
    EXPECT_EQ(readTrackLength(fixture("tone440-2s.mp3")), QStringLiteral("0:02"));
    EXPECT_EQ(readTrackLength(fixture("random.mp3")), QString());
    EXPECT_EQ(readTrackLength(QString()), QString());
}

// Why a file is refused is told in the media logging category once it is turned on, and not before.
TEST(Decoder, RefusalsSayWhyInTheMediaCategory)
{
    static QStringList messages; // the handler is a plain function
    messages.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (QByteArray(context.category) == "quorvane.media")
                messages << text;
        });
    const auto open = [](const char* name) {
        return media::openDecoder(QFile::encodeName(fixture(name)).toStdString());
    };
    EXPECT_EQ(open("notaudio.mp3"), nullptr);
    EXPECT_TRUE(messages.isEmpty()) << "off by default";
    QLoggingCategory::setFilterRules(QStringLiteral("quorvane.media.debug=true"));
    for (const char* name : {"notaudio.mp3", "folder.mp3", "headeronly.wav"}) {
        messages.clear();
        EXPECT_EQ(open(name), nullptr) << name;
        ASSERT_FALSE(messages.isEmpty()) << name;
        EXPECT_TRUE(messages[0].contains(fixture(name))) << messages[0].toStdString();
    }
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
}

} // namespace
