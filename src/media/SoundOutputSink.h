#pragma once

#include "media/AudioSink.h"

#include <functional>
#include <memory>
#include <string>

namespace media {

// The sound output, however it is reached: the sink found at start-up, or, when it does not open (none was
// found, its server went away), one found again at that open(), so a sound server started later is used.
// Threads: like any sink, every call from the decoding thread (made on any thread before it starts).
class SoundOutputSink final : public AudioSink {
public:
    // Finds an output anew: null when none answers; `why` names the outputs passed over (and why). May wait on a
    // sound server.
    using Finder = std::function<std::unique_ptr<AudioSink>(std::string& why)>;

    // `found` may be null, with `why` it was not found.
    SoundOutputSink(std::unique_ptr<AudioSink> found, std::string why, Finder find);

    bool open(const AudioFormat& format) override;
    std::string openFailure() const override { return m_failure; }
    void close() override;
    bool lost() const override { return m_sink && m_sink->lost(); }
    std::size_t write(std::span<const float> frames) override;
    std::size_t queuedFrames() const override { return m_sink ? m_sink->queuedFrames() : 0; }
    std::size_t targetFrames() const override { return m_sink ? m_sink->targetFrames() : 0; }
    void pause(bool paused) override;
    std::size_t flush() override { return m_sink ? m_sink->flush() : 0; }
    std::size_t unflushableFrames() const override { return m_sink ? m_sink->unflushableFrames() : 0; }
    void drain() override;
    void setVolume(float volume) override;

private:
    std::unique_ptr<AudioSink> m_sink;
    std::string m_failure;
    const Finder m_find;
    float m_volume = 1.0f;
};

} // namespace media
