#pragma once

#include "platform/media/AudioSink.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace media {

// Sound output through a PulseAudio server (PipeWire's pulse server too), with a deep server-side buffer: a
// music player needs no low latency, and a second queued in the server outlasts any stall of this process on
// a busy machine. Flush takes back what the server holds (pa_stream_flush), so Pause, Stop, a seek and a late
// change to a join still act at once; only what the device has taken (about kDeviceLatency) plays on.
// Threads: the decoding thread makes every call but setVolume, which may come from any thread. libpulse's
// mainloop thread runs the callbacks; both sides share the stream under the mainloop's lock, which nobody holds
// while waiting for the server. Waits (connect, open, flush, a stale count) are bounded: a stalled server costs
// the decoding thread at most kConnectWait or kReplyWait a call and never blocks the caller of setVolume.
// Priorities: the first pause(false) raises the mainloop thread and the decoding thread to kThreadNice (as the
// decoding thread is raised for the SDL sink), RealtimeKit where the thread may not raise itself.
// Queued: kServerBuffer in the server's queue (flushable), kDeviceLatency in the device (not flushable).
class PulseAudioSink final : public AudioSink {
public:
    // Buffer attributes in bytes, as pa_buffer_attr takes them.
    struct BufferPlan {
        std::uint32_t tlength = 0; // what the server queues for us
        std::uint32_t minreq = 0;  // with early requests, also the device's latency
        std::uint32_t prebuf = 0;  // what must be queued before play starts again after running dry
    };
    static BufferPlan bufferPlan(const AudioFormat& format);

    static constexpr std::chrono::milliseconds kServerBuffer{1000};
    static constexpr std::chrono::milliseconds kDeviceLatency{50};
    static constexpr std::chrono::milliseconds kConnectWait{500};
    static constexpr std::chrono::milliseconds kReplyWait{200};
    // Reports of what the server has played are asked for this often while the stream plays; queuedFrames()
    // waits for one, at most kStaleReportWait, when the last is older.
    static constexpr std::chrono::milliseconds kReportEvery{100};
    static constexpr std::chrono::milliseconds kStaleReportWait{50};
    static constexpr int kThreadNice = -11;

    // Starts libpulse's thread and connects to the default server, waiting at most kConnectWait (plus two
    // replies for the default output's rate). Check available().
    PulseAudioSink();
    ~PulseAudioSink() override;
    PulseAudioSink(const PulseAudioSink&) = delete;
    PulseAudioSink& operator=(const PulseAudioSink&) = delete;

    // A server answered when this sink was made.
    bool available() const;
    // The default output's rate in stereo (44.1 kHz when the server does not say).
    AudioFormat preferredFormat() const;

    bool open(const AudioFormat& format) override;
    void close() override;
    bool lost() const override;
    std::size_t write(std::span<const float> frames) override;
    std::size_t queuedFrames() const override;
    std::size_t targetFrames() const override;
    void pause(bool paused) override;
    // Waits for the server's answer, at most twice kReplyWait.
    std::size_t flush() override;
    std::size_t unflushableFrames() const override;
    void setVolume(float volume) override;

private:
    struct State;
    std::unique_ptr<State> m;
};

} // namespace media
