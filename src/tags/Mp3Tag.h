#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tags {

// Readers for the first bytes of an MP3 file, which tell where the audio starts and how long it claims to be.

// Size of the ID3v2 tag that opens the buffer (header and footer included); 0 when there is none.
std::int64_t id3v2Size(std::span<const unsigned char> head);

// The byte count in the Xing/Info header of the MPEG frame the buffer starts with; none when the frame has no
// such header, the header has no byte count, or the buffer ends before it.
std::optional<std::int64_t> xingByteCount(std::span<const unsigned char> frame);

} // namespace tags
