#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace media {

// Reads the file's bytes at an offset into the span; returns how many it got (fewer at the end of the file).
using ReadAt = std::function<std::size_t(std::int64_t offset, std::span<unsigned char> out)>;

// A plain MPEG audio stream as its frame headers describe it.
struct PlainMpegStream {
    std::int64_t samples = 0;                // per channel, of all the frames
    std::int64_t step = 0;                   // frames from one entry of `frameOffsets` to the next
    std::vector<std::int64_t> frameOffsets;  // the file offsets of frames 0, step, 2 * step, ... for seeking
};

// The stream in [start, end) when those bytes are one unbroken run of MPEG audio frames of one version, layer,
// sample rate and channel count, with no Xing/Info/VBRI header frame: the common MP3 without a length tag, counted
// by stepping from frame header to frame header, the bodies left unparsed. Nothing for any other stream (junk
// between or after the frames, a last frame cut short, free format, a change of format): the decoder's own frame
// scan counts those, with its rules for resynchronising.
std::optional<PlainMpegStream> walkPlainMpegStream(const ReadAt& readAt, std::int64_t start, std::int64_t end);

} // namespace media
