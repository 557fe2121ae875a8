#pragma once

#include "media/AudioSink.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace media {

// Sound output through a PulseAudio server (PipeWire's pulse server too), with a deep server-side buffer: a
// music player needs no low latency, and a second queued in the server outlasts any stall of this process on
// a busy machine. Flush takes back what the server holds (pa_stream_flush), so Pause, Stop, a seek and a late
// change (taking back a next file) still act at once; only what the device has taken (about kDeviceLatency) plays on.
// Threads: no thread of its own. Every call comes from the decoding thread (the constructor may run on another
// before it starts) and turns libpulse's loop itself: it reads what the server sent since the last call and sends
// what it queued. So the server's requests (one every kDeviceLatency of playing) and its reports wake nobody;
// they wait in the connection for the writer's next call. Waits (connect, open, flush, a stale count) are
// bounded: a stalled server costs the caller at most kConnectWait or kReplyWait a call.
// Priorities: the first pause(false) raises the calling (decoding) thread to kThreadNice, RealtimeKit where the
// thread may not raise itself.
// Queued: kServerBuffer in the server's queue (flushable), kDeviceLatency in the device (not flushable). On its way:
// at most kSendWindowBytes, so that a refill after a flush never waits in this process for the writer's next call.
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
    // A report of what the server has played is asked for after each write (its answer also tells that the server
    // has taken the audio written before it) and at a call this long after the last was asked, and read at a
    // later call; the count runs on by the clock from it, at most kLongestGuess. queuedFrames() asks
    // anew and waits for the answer, at most kStaleReportWait, when the last report is older than kStaleReport
    // (longer than the writer's longest sleep).
    static constexpr std::chrono::milliseconds kReportEvery{100};
    static constexpr std::chrono::milliseconds kStaleReport{400};
    static constexpr std::chrono::milliseconds kStaleReportWait{50};
    static constexpr std::chrono::milliseconds kLongestGuess{500};
    static constexpr int kThreadNice = -11;
    // At most this much audio handed over that the server has not been seen to take (SendWindow): well within
    // a socket's buffer, so that what write() accepts, and a command after it, reach the server at once.
    static constexpr std::size_t kSendWindowBytes = 128 * 1024;

    // Connects to the default server, waiting at most kConnectWait (plus two replies for the default output's
    // rate). Check available().
    PulseAudioSink();
    ~PulseAudioSink() override;
    PulseAudioSink(const PulseAudioSink&) = delete;
    PulseAudioSink& operator=(const PulseAudioSink&) = delete;

    // A server answered when this sink was made.
    bool available() const;
    // The default output's rate in stereo (44.1 kHz when the server does not say).
    AudioFormat preferredFormat() const;

    bool open(const AudioFormat& format) override;
    // "no sound server answers", or "the sound server refused 44100 Hz stereo".
    std::string openFailure() const override;
    void close() override;
    bool lost() const override;
    std::size_t write(std::span<const float> frames) override;
    std::size_t queuedFrames() const override;
    std::size_t targetFrames() const override;
    void pause(bool paused) override;
    // Waits for the server's answer, at most twice kReplyWait.
    std::size_t flush() override;
    std::size_t unflushableFrames() const override;
    // Asks the server to play out what it holds, without waiting for it.
    void drain() override;
    void setVolume(float volume) override;

private:
    struct State;
    std::unique_ptr<State> m;
};

} // namespace media
