#pragma once

#include "platform/media/Decoder.h"

#include <cstddef>
#include <span>

namespace media {

// Where decoded audio goes to be heard. open/write/pause/flush are called by the decoding thread only;
// queuedFrames() may be called from any thread, but not while open() runs. No call blocks; write() takes what
// fits and returns.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Prepares output for the format (keeping an open device when it already matches); false when no output opens.
    virtual bool open(const AudioFormat& format) = 0;
    // Takes interleaved frames; returns how many frames it accepted (maybe 0 when full).
    virtual std::size_t write(std::span<const float> frames) = 0;
    // Frames accepted but not yet heard: what is buffered plus the device's own delay.
    virtual std::size_t queuedFrames() const = 0;
    // How many frames the writer should keep queued so that output never runs dry.
    virtual std::size_t targetFrames() const = 0;
    virtual void pause(bool paused) = 0;
    // Drops everything not yet heard.
    virtual void flush() = 0;
    // Output gain 0..1, for the player strip's volume control; any thread.
    virtual void setVolume(float) {}
};

} // namespace media
