#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace media {

// Sample layout every stage of the pipeline speaks: interleaved 32-bit float.
struct AudioFormat {
    int sampleRate = 0;
    int channels = 0;
    friend bool operator==(const AudioFormat&, const AudioFormat&) = default;
};

// One open audio file, decoded to interleaved float.
// Used by one thread at a time (opened on the engine's decoding thread, or for a join on the player's opener thread,
// then read on the decoding thread); never on the UI thread. Calls block on file I/O only.
// A decoder exists only in the open state: the factory returns nothing for a file it cannot read.
class Decoder {
public:
    virtual ~Decoder() = default;
    virtual AudioFormat format() const = 0;
    // Exact number of frames read() delivers from the start to the end. A decoder opened with
    // LengthCount::WhileReading may still be counting: the first call then waits for the count to end.
    virtual std::int64_t lengthFrames() const = 0;
    // Fills out (a multiple of the channel count) and returns the frames written; 0 at the end or on a read error.
    virtual std::size_t read(std::span<float> out) = 0;
    // Moves to the given frame (clamped to the length); false when the file cannot seek.
    virtual bool seek(std::int64_t frame) = 0;
};

// When a file whose length only a count of its frames gives (an MP3 without a length tag) is counted: before
// the decoder is returned, or on a thread of its own while the caller already reads, so that the file starts to
// play without waiting for the count (about 17 ms for a 60-minute file in the page cache, far more on a slow disk).
enum class LengthCount { First, WhileReading };

// Opens the file by its content (MP3 or anything libsndfile reads), whatever its extension.
// Returns null for a missing, empty, unreadable or non-audio file, or a folder.
std::unique_ptr<Decoder> openDecoder(const std::string& path, LengthCount count = LengthCount::First);

} // namespace media
