#include "tags/Mp3Tag.h"

#include <cstring>

namespace tags {

namespace {
std::uint32_t bigEndian32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
} // namespace

std::int64_t id3v2Size(std::span<const unsigned char> head)
{
    if (head.size() < 10 || std::memcmp(head.data(), "ID3", 3) != 0)
        return 0;
    // The size is "syncsafe": four 7-bit groups; a footer adds another 10 bytes.
    std::int64_t size = 0;
    for (int i = 6; i < 10; ++i) {
        if (head[i] & 0x80)
            return 0;
        size = (size << 7) | head[i];
    }
    const bool footer = head[5] & 0x10;
    return 10 + size + (footer ? 10 : 0);
}

std::optional<std::int64_t> xingByteCount(std::span<const unsigned char> frame)
{
    if (frame.size() < 4 || frame[0] != 0xFF || (frame[1] & 0xE0) != 0xE0)
        return std::nullopt;
    const int version = (frame[1] >> 3) & 3; // 3 = MPEG-1, 2 = MPEG-2, 0 = MPEG-2.5
    const int channelMode = (frame[3] >> 6) & 3;
    if (version == 1)
        return std::nullopt;
    // The Xing header follows the side information, whose size depends on the version and channel count.
    const bool mono = channelMode == 3;
    const std::size_t sideInfo = version == 3 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    const std::size_t at = 4 + sideInfo;
    if (frame.size() < at + 8) // magic and flags
        return std::nullopt;
    const unsigned char* x = frame.data() + at;
    if (std::memcmp(x, "Xing", 4) != 0 && std::memcmp(x, "Info", 4) != 0)
        return std::nullopt;
    const std::uint32_t flags = bigEndian32(x + 4);
    if (!(flags & 0x2))
        return std::nullopt;
    // The byte count follows the frame count when there is one.
    const std::size_t bytesAt = 8 + ((flags & 0x1) ? 4 : 0);
    if (frame.size() < at + bytesAt + 4)
        return std::nullopt;
    return bigEndian32(x + bytesAt);
}

} // namespace tags
