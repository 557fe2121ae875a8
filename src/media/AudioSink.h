#pragma once

#include "lengths/Decoder.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace media {

// Where decoded audio goes to be heard. Every call comes from the decoding thread. write() takes what fits and
// returns; open() and close() may wait on a sound server, which is why only that thread makes them.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Prepares output for the format (keeping an open device when it already matches); false when no output opens.
    // Opens paused and empty.
    virtual bool open(const AudioFormat& format) = 0;
    // Why the last open() failed, in a few lower-case words for the user ("no sound server answers", "no sound
    // device", "the device refused 44100 Hz stereo"); empty after an open() that succeeded.
    virtual std::string openFailure() const { return {}; }
    // Lets the output go (the sound server sees no stream); open() starts it again.
    virtual void close() = 0;
    // The output has gone away under us (a sound server that died); only close() and open() help.
    virtual bool lost() const { return false; }
    // Takes interleaved frames; returns how many frames it accepted (maybe 0 when full).
    virtual std::size_t write(std::span<const float> frames) = 0;
    // Frames accepted but not yet heard: what is buffered plus the device's own delay.
    virtual std::size_t queuedFrames() const = 0;
    // How many frames the writer should keep queued so that output never runs dry.
    virtual std::size_t targetFrames() const = 0;
    virtual void pause(bool paused) = 0;
    // Drops everything it can of what is not yet heard (the newest frames) and says how many frames it dropped;
    // may wait briefly (bounded) for a sound server's answer.
    virtual std::size_t flush() = 0;
    // Frames that flush() cannot drop any more: what the device itself has taken.
    virtual std::size_t unflushableFrames() const { return 0; }
    // Nothing follows what was written (until more is written): all of it is to be heard, also a last piece
    // shorter than a sound server's period, which PipeWire's pulse server otherwise holds back.
    virtual void drain() {}
    // Output gain 0..1, for the player strip's volume control.
    virtual void setVolume(float) {}
};

// A format as openFailure() names it: "44100 Hz stereo".
inline std::string formatWords(const AudioFormat& format)
{
    const std::string_view layout = format.channels == 1 ? "mono" : format.channels == 2 ? "stereo" : "";
    std::string words = std::to_string(format.sampleRate) + " Hz ";
    return layout.empty() ? words + std::to_string(format.channels) + " channels" : words + std::string(layout);
}

} // namespace media
