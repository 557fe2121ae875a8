#pragma once

#include "media/AudioSink.h"
#include "media/SpscRingBuffer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace media {

// Sound output through SDL2 (native PipeWire or ALSA, whichever SDL finds), used when no PulseAudio server answers.
// Threads: the decoding thread makes every call (open and close may wait on the sound server); SDL's audio
// thread runs the callback, which only reads the ring buffer, atomics and the format fixed at open() (no locks,
// allocations or logging). setVolume may come from any thread.
// Priorities: SDL raises its audio thread itself (time-critical: nice -20, or RealtimeKit's least level); the
// first pause(false) raises the thread that calls it, the decoding thread, to kFeederNice, so that a busy machine
// starves neither. Queued: up to kRing decoded here, then about one period in the device.
class SdlAudioSink final : public AudioSink {
public:
    // Starts SDL's audio subsystem; check available() before use.
    SdlAudioSink();
    ~SdlAudioSink() override;
    SdlAudioSink(const SdlAudioSink&) = delete;
    SdlAudioSink& operator=(const SdlAudioSink&) = delete;

    bool available() const { return m_subsystem != nullptr; }
    // The default output's rate in stereo (44.1 kHz when the system does not say), so that the sound server
    // need not convert what the engine already converted.
    AudioFormat preferredFormat() const;

    bool open(const AudioFormat& format) override;
    // "no sound device", or "the device refused 44100 Hz stereo".
    std::string openFailure() const override { return m_failure; }
    void close() override;
    bool lost() const override;
    std::size_t write(std::span<const float> frames) override;
    std::size_t queuedFrames() const override;
    // Several periods ahead: at the start of a stream the sound server asks for a few periods at once, and
    // the decoding thread tops up only every few tens of milliseconds. A seek or a rate change drops the
    // ring, so its depth does not delay them.
    std::size_t targetFrames() const override { return m_targetFrames; }
    void pause(bool paused) override;
    std::size_t flush() override;
    std::size_t unflushableFrames() const override;
    void setVolume(float volume) override { m_volume.store(volume, std::memory_order_relaxed); }

    // Sized in time, so any rate gets the same latency. A long period (4096 frames at 44.1 and 48 kHz) keeps a
    // loaded machine from breaking up.
    static constexpr std::chrono::milliseconds kPeriod{93};
    static constexpr std::chrono::milliseconds kRing{500};
    // The level PulseAudio gives its own threads: above a compile or busy loops, below the sound server's.
    static constexpr int kFeederNice = -11;

private:
    struct Subsystem;
    struct Device;
    static void callback(void* self, std::uint8_t* stream, int len) noexcept;

    std::unique_ptr<Subsystem> m_subsystem;
    std::unique_ptr<Device> m_device;
    // Set by open() before the device starts and kept until it has stopped, so the callback reads them unguarded.
    std::unique_ptr<SpscRingBuffer<float>> m_ring;
    AudioFormat m_format;
    std::size_t m_targetFrames = 0;
    std::atomic<float> m_volume{1.0f};
    // Device periods since the callback last found audio; the device still holds audio until two have passed.
    std::atomic<int> m_silentPeriods{2};
    // What the callback last handed to the device and when (steady clock, ns), to tell how much of it is left.
    std::atomic<std::size_t> m_lastFrames{0};
    std::atomic<std::int64_t> m_lastTime{0};
    // While paused, the device's share is frozen at this many frames.
    std::atomic<bool> m_paused{true};
    std::atomic<std::size_t> m_pausedInDevice{0};
    bool m_feederRaised = false;
    std::string m_failure; // why the last open() failed
    std::size_t inDevice() const;
};

} // namespace media
