#include "lengths/MpegFrameWalk.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace media {

namespace {

// What one frame header says. Two frames belong to the same stream when `kind` is equal.
struct FrameHeader {
    std::uint32_t kind = 0; // version, layer, sample rate and whether mono
    int bytes = 0;          // the whole frame, header included
    int samples = 0;        // per channel
};

constexpr int kMaxFrameBytes = 1792; // beyond what the header tables allow except at rates no decoder expects

std::optional<FrameHeader> parseHeader(const unsigned char* p)
{
    const std::uint32_t h = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    if ((h & 0xFFE00000u) != 0xFFE00000u)
        return std::nullopt;
    const unsigned version = (h >> 19) & 3; // 0: MPEG 2.5, 2: MPEG 2, 3: MPEG 1
    const unsigned layerBits = (h >> 17) & 3;
    const unsigned bitrateIndex = (h >> 12) & 15;
    const unsigned rateIndex = (h >> 10) & 3;
    if (version == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3 || (h & 3) == 2)
        return std::nullopt;
    const int layer = 4 - static_cast<int>(layerBits);
    const bool mpeg1 = version == 3;
    static constexpr std::array<std::array<int, 3>, 3> kRates{{{11025, 12000, 8000}, {22050, 24000, 16000},
                                                               {44100, 48000, 32000}}};
    const int rate = kRates[version == 0 ? 0 : version - 1][rateIndex];
    // kbit/s by [MPEG 1 layer 1, 2, 3, MPEG 2/2.5 layer 1, layer 2 and 3][index - 1]
    static constexpr std::array<std::array<int, 14>, 5> kBitrates{{
        {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
        {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
        {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
        {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
        {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    }};
    const int table = mpeg1 ? layer - 1 : (layer == 1 ? 3 : 4);
    const int bitsPerSecond = kBitrates[static_cast<std::size_t>(table)][bitrateIndex - 1] * 1000;
    const int padding = static_cast<int>((h >> 9) & 1);
    FrameHeader header;
    if (layer == 1) {
        header.bytes = (12 * bitsPerSecond / rate + padding) * 4;
        header.samples = 384;
    } else {
        const int perSlot = (layer == 3 && !mpeg1) ? 72 : 144;
        header.bytes = perSlot * bitsPerSecond / rate + padding;
        header.samples = (layer == 3 && !mpeg1) ? 576 : 1152;
    }
    if (header.bytes > kMaxFrameBytes)
        return std::nullopt;
    const bool mono = ((h >> 6) & 3) == 3;
    header.kind = (h & 0xFFFE0C00u) | (mono ? 1u : 0u);
    return header;
}

// A Xing, Info or VBRI frame carries a length and encoder padding the frame scan applies; it is not audio.
bool holdsLengthTag(std::span<const unsigned char> frame)
{
    const std::string_view bytes(reinterpret_cast<const char*>(frame.data()), frame.size());
    return bytes.find("Xing") != std::string_view::npos || bytes.find("Info") != std::string_view::npos ||
           bytes.find("VBRI") != std::string_view::npos;
}

} // namespace

std::optional<PlainMpegStream> walkPlainMpegStream(const ReadAt& readAt, std::int64_t start, std::int64_t end)
{
    // An offset every 64 frames (1.7 s at 44.1 kHz): a seek decodes its way from the one before its target.
    constexpr std::int64_t kStep = 64;
    PlainMpegStream stream;
    stream.step = kStep;
    std::int64_t frames = 0;
    // Read in large blocks: frames are a few hundred bytes, and the headers are walked in memory.
    std::vector<unsigned char> block(128 * 1024);
    std::int64_t blockStart = 0;
    std::size_t blockFill = 0;
    std::int64_t position = start;
    std::optional<std::uint32_t> kind;
    while (position < end) {
        if (position < blockStart || position + kMaxFrameBytes > blockStart + static_cast<std::int64_t>(blockFill)) {
            blockStart = position;
            const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(end - position, std::ssize(block)));
            blockFill = readAt(position, std::span(block.data(), want));
        }
        const std::size_t at = static_cast<std::size_t>(position - blockStart);
        if (at + 4 > blockFill)
            return std::nullopt;
        const std::optional<FrameHeader> header = parseHeader(block.data() + at);
        if (!header || (kind && header->kind != *kind) || position + header->bytes > end)
            return std::nullopt;
        if (!kind) {
            if (at + static_cast<std::size_t>(header->bytes) > blockFill ||
                holdsLengthTag(std::span(block.data() + at, static_cast<std::size_t>(header->bytes))))
                return std::nullopt;
            kind = header->kind;
        }
        if (frames % kStep == 0)
            stream.frameOffsets.push_back(position);
        ++frames;
        stream.samples += header->samples;
        position += header->bytes;
    }
    if (!kind)
        return std::nullopt;
    return stream;
}

} // namespace media
