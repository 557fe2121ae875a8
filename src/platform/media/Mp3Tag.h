#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace media {

// Where the MPEG audio of a file starts and what its Xing/LAME header says, read from the file's first bytes.
struct Mp3Layout {
    std::int64_t audioStart = 0;                 // first byte after any ID3v2 tag (and its padding)
    std::optional<std::int64_t> taggedByteCount; // the Xing/Info header's byte count, when it has one
};

// Size of the ID3v2 tag that opens the buffer (header and footer included); 0 when there is none.
std::int64_t id3v2Size(std::span<const unsigned char> head);

// Parses the first MPEG frame at the start of the buffer. The buffer starts at the frame candidate.
std::optional<std::int64_t> xingByteCount(std::span<const unsigned char> frame);

} // namespace media
