/*
 * Checks two readers of MP3 metadata on byte buffers built in memory: one gives the full size of a
 * leading ID3v2 tag, the other the byte count stored in a Xing or Info header. They report absence
 * differently: the size is 0 when there is no valid tag, while the byte count is an empty
 * optional. Both tests are tables of named cases, and the helpers can also build cut or malformed
 * input.
 */
#include "tags/Mp3Tag.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// An ID3v2 header: "ID3", version 4.0, flags, then the four size bytes as given.
Bytes id3Header(unsigned char flags, std::initializer_list<unsigned char> size)
{
    // The size bytes are copied unchecked, so a case can pass values with the top bit set, which a
    // valid tag cannot contain.
    Bytes b{'I', 'D', '3', 4, 0, flags};
    b.insert(b.end(), size);
    return b;
}

TEST(Mp3Tag, Id3v2SizeCountsHeaderBodyAndFooter)
{
    struct Case {
        const char* name;
        Bytes head;
        std::int64_t expected;
    };
    // Bytes {0, 0, 2, 1} give 2 * 128 + 1 = 257, so the tag takes 267 bytes with its header and
    // 277 with a footer. The cut header has nine bytes, one too few.
    const std::vector<Case> cases = {
        {"no tag", Bytes{0xFF, 0xFB, 0x90, 0x00, 0, 0, 0, 0, 0, 0}, 0},
        {"empty buffer", Bytes{}, 0},
        {"header cut short", Bytes{'I', 'D', '3', 4, 0, 0, 0, 0, 2}, 0},
        {"lower-case magic is not a tag", Bytes{'i', 'd', '3', 4, 0, 0, 0, 0, 0, 1}, 0},
        {"empty body", id3Header(0, {0, 0, 0, 0}), 10},
        {"each size byte holds seven bits", id3Header(0, {0, 0, 2, 1}), 10 + (2 << 7) + 1},
        {"the top group is worth 2^21", id3Header(0, {1, 0, 0, 0}), 10 + (1 << 21)},
        {"largest synchsafe size", id3Header(0, {0x7F, 0x7F, 0x7F, 0x7F}), 10 + (1 << 28) - 1},
        {"a size byte with its top bit set is not synchsafe", id3Header(0, {0, 0, 0, 0x80}), 0},
        {"top bit set in the first size byte", id3Header(0, {0x80, 0, 0, 1}), 0},
        {"a footer adds ten bytes", id3Header(0x10, {0, 0, 2, 1}), 20 + (2 << 7) + 1},
        {"unsynchronisation and an extended header are inside the size", id3Header(0xC0, {0, 0, 0, 100}), 110},
        {"bytes after the header do not matter",
         [] {
             Bytes b = id3Header(0, {0, 0, 0, 5});
             // Padding to 64 bytes shows that the result, 10 + 5, comes from the header and not
             // from the buffer's length.
             b.resize(64, 0xFF);
             return b;
         }(),
         15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tags::id3v2Size(c.head), c.expected);
    }
}

void putBigEndian(Bytes& b, std::uint32_t v)
{
    // The shift must be signed: it ends the loop by reaching -8, where an unsigned one would wrap.
    // 5000 is written as 00 00 13 88.
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<unsigned char>(v >> shift));
}

// The first frame of a file with a Xing/Info header: frame header, empty side information, then the tag's
// magic, flags and fields, ending right after the last field.
struct XingFrame {
    // Bits 4 and 3 hold the version: 0xFB is MPEG-1, 0xF3 MPEG-2, 0xE3 MPEG-2.5 and 0xEB the
    // reserved value.
    unsigned char versionByte = 0xFB; // sync, MPEG-1, Layer III, no CRC
    unsigned char modeByte = 0x00;    // stereo
    // Not derived from the version and mode bytes, so a case must change them together: 32 for
    // MPEG-1 stereo, 17 for MPEG-1 mono or MPEG-2 stereo, 9 for MPEG-2.5 mono. A mismatch puts the
    // tag where the reader must not find it.
    std::size_t sideInfo = 32;        // where the tag starts, after the 4-byte header
    const char* magic = "Xing";
    std::uint32_t flags = 0x3; // frame count and byte count
    std::uint32_t bytes = 4'000'000;
    int extra = 0; // bytes added after the last field (negative: cut from it)

    Bytes build() const
    {
        Bytes b{0xFF, versionByte, 0x90, modeByte};
        b.resize(b.size() + sideInfo, 0);
        // Copies exactly four bytes instead of measuring the string, so a magic made of zero bytes
        // works too.
        b.insert(b.end(), magic, magic + 4);
        putBigEndian(b, flags);
        // Optional fields follow in the order of their flag bits. Without the frame count, the
        // byte count moves four bytes forward.
        if (flags & 0x1)
            putBigEndian(b, 5000); // frames
        if (flags & 0x2)
            putBigEndian(b, bytes);
        if (flags & 0x4)
            b.resize(b.size() + 100, 0); // table of contents
        // With flags 0x2 the frame is 48 bytes long. An extra of -1 cuts the byte count, and -5
        // removes it together with the last byte of the flags.
        if (extra < 0)
            b.resize(b.size() - static_cast<std::size_t>(-extra));
        else
            b.resize(b.size() + static_cast<std::size_t>(extra), 0);
        return b;
    }
};

TEST(Mp3Tag, XingByteCountFromTheFirstFrame)
{
    struct Case {
        const char* name;
        XingFrame frame;
        std::optional<std::int64_t> expected;
    };
    // Cases name only the fields that differ from a valid MPEG-1 stereo frame. Flags 0xF announce
    // a fourth field that build() does not write itself, hence the four extra bytes.
    const std::vector<Case> cases = {
        {"MPEG-1 stereo", {}, 4'000'000},
        {"MPEG-1 mono", {.modeByte = 0xC0, .sideInfo = 17}, 4'000'000},
        {"MPEG-2 stereo", {.versionByte = 0xF3, .sideInfo = 17}, 4'000'000},
        {"MPEG-2.5 mono", {.versionByte = 0xE3, .modeByte = 0xC0, .sideInfo = 9}, 4'000'000},
        {"joint stereo counts as stereo", {.modeByte = 0x40}, 4'000'000},
        {"Info, as a constant bit rate file has", {.magic = "Info"}, 4'000'000},
        {"byte count without a frame count", {.flags = 0x2}, 4'000'000},
        {"table of contents after the byte count", {.flags = 0xF, .extra = 4}, 4'000'000},
        {"a count above 2^31 stays positive", {.bytes = 0xFFFFFFFF}, 0xFFFFFFFFLL},
        {"no byte count", {.flags = 0x1}, std::nullopt},
        {"tag at the mono offset of a stereo frame", {.sideInfo = 17}, std::nullopt},
        {"no tag in the frame", {.magic = "\0\0\0\0"}, std::nullopt},
        {"reserved MPEG version", {.versionByte = 0xEB}, std::nullopt},
        {"not at a frame sync", {.versionByte = 0x1B}, std::nullopt},
        {"ends right after the byte count", {.flags = 0x2}, 4'000'000},
        {"byte count cut short", {.flags = 0x2, .extra = -1}, std::nullopt},
        {"byte count cut short after a frame count", {.extra = -1}, std::nullopt},
        {"flags cut short", {.flags = 0x2, .extra = -5}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tags::xingByteCount(c.frame.build()), c.expected);
    }
    // All three sizes are shorter than the 4-byte frame header, so even the version and mode
    // cannot be read in full.
    for (std::size_t size : {0u, 1u, 3u}) {
        SCOPED_TRACE("a frame header cut to " + std::to_string(size) + " bytes");
        Bytes header{0xFF, 0xFB, 0x90, 0x00};
        header.resize(size);
        EXPECT_EQ(tags::xingByteCount(header), std::nullopt);
    }
}

} // namespace
