#pragma once

#include "platform/media/AudioSink.h"
#include "platform/media/SpscRingBuffer.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace media {

// Sound output through SDL2 (PipeWire, PulseAudio or ALSA, whichever SDL finds).
// Threads: the decoding thread calls open/write/pause/flush and fills the ring buffer; SDL's audio thread runs
// the callback, which only reads the ring buffer, atomics and the format fixed at open() (no locks,
// allocations or logging).
// queuedFrames() may run on any thread but never during open(), which replaces the ring and the format it
// reads (the engine calls both under its mutex); everything else it reads is atomic.
class SdlAudioSink final : public AudioSink {
public:
    // Starts SDL's audio subsystem; check available() before use.
    SdlAudioSink();
    ~SdlAudioSink() override;
    SdlAudioSink(const SdlAudioSink&) = delete;
    SdlAudioSink& operator=(const SdlAudioSink&) = delete;

    bool available() const { return m_subsystem != nullptr; }

    bool open(const AudioFormat& format) override;
    std::size_t write(std::span<const float> frames) override;
    std::size_t queuedFrames() const override;
    // Several periods ahead: at the start of a stream the sound server asks for a few periods at once, and
    // the decoding thread tops up only every few tens of milliseconds. A seek or a rate change drops the
    // ring, so its depth does not delay them.
    std::size_t targetFrames() const override { return kRingPeriods * kDeviceFrames; }
    void pause(bool paused) override;
    void flush() override;
    void setVolume(float volume) override { m_volume.store(volume, std::memory_order_relaxed); }

    // Frames per device period: large, so a loaded machine does not break up the sound.
    static constexpr std::size_t kDeviceFrames = 4096;
    static constexpr std::size_t kRingPeriods = 8;

private:
    struct Subsystem;
    struct Device;
    static void callback(void* self, std::uint8_t* stream, int len) noexcept;
    void close();

    std::unique_ptr<Subsystem> m_subsystem;
    std::unique_ptr<Device> m_device;
    // Set by open() before the device starts and kept until it has stopped, so the callback reads them unguarded.
    std::unique_ptr<SpscRingBuffer<float>> m_ring;
    AudioFormat m_format;
    std::atomic<float> m_volume{1.0f};
    // Device periods since the callback last found audio; the device still holds audio until two have passed.
    std::atomic<int> m_silentPeriods{2};
    // What the callback last handed to the device and when (steady clock, ns), to tell how much of it is left.
    std::atomic<std::size_t> m_lastFrames{0};
    std::atomic<std::int64_t> m_lastTime{0};
    // While paused, the device's share is frozen at this many frames.
    std::atomic<bool> m_paused{true};
    std::atomic<std::size_t> m_pausedInDevice{0};
    std::size_t inDevice() const;
};

} // namespace media
