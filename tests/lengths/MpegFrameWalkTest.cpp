/*
 * Checks the count of samples made from MPEG frame headers alone against what the decoder really
 * delivers. The fixtures are loaded into memory, and walk() hands them to walkPlainMpegStream
 * through a callback, with the range of bytes to cover. One test wants the count to equal
 * decodedFrames() for the same file; the other wants no count at all for streams that are not
 * plain frames from start to end.
 */
#include "common/MediaFixtures.h"

#include "lengths/Decoder.h"
#include "lengths/MpegFrameWalk.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

QByteArray bytesOf(const char* name)
{
    QFile f(fixture(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives the sample count, or nothing when the stream is refused. `end` need not be the end of the
// bytes, which lets a test stop short of a tag.
std::optional<std::int64_t> walk(const QByteArray& bytes, std::int64_t start, std::int64_t end)
{
    const media::ReadAt readAt = [&bytes](std::int64_t at, std::span<unsigned char> out) -> std::size_t {
        if (at >= bytes.size())
            return 0;
        // A read across the end is cut short: with 10 bytes, asking for 4 at offset 8 copies 2 and
        // returns 2. At or past the end it returns 0.
        const std::size_t n = std::min<std::size_t>(out.size(), static_cast<std::size_t>(bytes.size() - at));
        std::memcpy(out.data(), bytes.constData() + at, n);
        return n;
    };
    const std::optional<media::PlainMpegStream> stream = media::walkPlainMpegStream(readAt, start, end);
    if (!stream)
        return std::nullopt;
    return stream->samples;
}

// Counts frames, one sample for each channel, until a read gives 0. Without a decoder it returns
// -1, which no count of samples can equal.
std::int64_t decodedFrames(const char* name)
{
    auto d = media::openDecoder(QFile::encodeName(fixture(name)).toStdString());
    if (!d)
        return -1;
    std::vector<float> buf(4096 * d->format().channels);
    std::int64_t total = 0;
    while (const std::size_t n = d->read(buf))
        total += static_cast<std::int64_t>(n);
    return total;
}

// Plain untagged streams of each MPEG version are counted by their headers, to exactly what libmpg123 decodes.
TEST(walkPlainMpegStream, CountsWhatDecodesForEveryMpegVersion)
{
    for (const char* name : {"cbr-notag.mp3", "vbr-notag.mp3", "s22-notag.mp3", "mono8k-notag.mp3"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = bytesOf(name);
        ASSERT_FALSE(bytes.isEmpty());
        const std::optional<std::int64_t> counted = walk(bytes, 0, bytes.size());
        ASSERT_TRUE(counted.has_value());
        EXPECT_EQ(*counted, decodedFrames(name));
    }
    // The ID3v1 tag is outside the frames: counted up to it, refused when asked to walk over it.
    const QByteArray tagged = bytesOf("notag-id3v1.mp3");
    // An ID3v1 tag is the last 128 bytes of a file, so there must be frames before it.
    ASSERT_GT(tagged.size(), 128);
    EXPECT_EQ(walk(tagged, 0, tagged.size() - 128), walk(bytesOf("cbr-notag.mp3"), 0, bytesOf("cbr-notag.mp3").size()));
    EXPECT_FALSE(walk(tagged, 0, tagged.size()).has_value());
}

// Anything but an unbroken run of one kind of frame is left to libmpg123's scan and its resynchronising rules.
TEST(walkPlainMpegStream, RefusesStreamsItCannotCountExactly)
{
    const QByteArray cbr = bytesOf("cbr-notag.mp3");
    const QByteArray s22 = bytesOf("s22-notag.mp3");
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The joined streams are each counted when alone, as the test above shows; only the change
    // from one to the other gets them refused.
    const Case cases[] = {
        {"junk after the frames", bytesOf("notag-junk.mp3")},
        {"last frame cut short", bytesOf("notag-cut.mp3")},
        {"Xing/LAME header frame", bytesOf("vbr.mp3")},
        {"sample rate changes", cbr + s22},
        {"junk before the frames", QByteArray("junk") + cbr},
        {"not MPEG audio", bytesOf("pcm16.wav")},
        {"nothing", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(walk(c.bytes, 0, c.bytes.size()).has_value());
    }
}

} // namespace
