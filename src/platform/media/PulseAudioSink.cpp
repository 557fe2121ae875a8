// Threads: the decoding thread makes every call but setVolume (any thread); libpulse's mainloop thread runs the
// callbacks below. Everything in State is guarded by the mainloop's lock; a caller that waits for the server
// waits in pa_threaded_mainloop_wait, which lets the lock go, and every callback signals the waiter.
#include "platform/media/PulseAudioSink.h"

#include "platform/media/MediaLog.h"
#include "platform/media/PlayoutEstimate.h"
#include "platform/media/ThreadPriority.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>

namespace media {

namespace {
using Usec = std::chrono::microseconds;

PlayoutEstimate::Time steadyNow()
{
    return std::chrono::duration_cast<PlayoutEstimate::Time>(std::chrono::steady_clock::now().time_since_epoch());
}

std::uint32_t bytesIn(std::chrono::milliseconds t, const AudioFormat& format)
{
    const auto frames = static_cast<std::uint64_t>(format.sampleRate) * static_cast<std::uint64_t>(t.count()) / 1000;
    return static_cast<std::uint32_t>(frames * static_cast<std::uint64_t>(format.channels) * sizeof(float));
}

void unrefOperation(pa_operation* op)
{
    if (op)
        pa_operation_unref(op);
}

class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : m_loop(loop) { pa_threaded_mainloop_lock(m_loop); }
    ~LoopLock() { pa_threaded_mainloop_unlock(m_loop); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* m_loop;
};
} // namespace

PulseAudioSink::BufferPlan PulseAudioSink::bufferPlan(const AudioFormat& format)
{
    BufferPlan plan;
    plan.tlength = bytesIn(kServerBuffer, format);
    plan.minreq = bytesIn(kDeviceLatency, format);
    // Small, so that play starts again soon after running dry; the start itself never waits for it (trigger).
    plan.prebuf = plan.minreq;
    return plan;
}

struct PulseAudioSink::State {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    AudioFormat format;
    AudioFormat preferred{44100, 2};
    bool available = false;
    std::size_t frameBytes = 0;
    std::size_t targetFrames = 0;
    std::size_t deviceFrames = 0; // the device's latency by the last report
    PlayoutEstimate estimate;
    // Counts cork, uncork and flush: a report asked for before the latest of them is out of date.
    std::uint64_t changes = 0;
    std::uint64_t reportAskedAt = 0;
    bool reportInFlight = false;
    bool reportArrived = false;
    bool corked = true;
    bool underflowed = false;
    bool threadsRaised = false;
    std::atomic<float> volume{1.0f};

    ~State()
    {
        if (!loop)
            return;
        {
            LoopLock lock(loop);
            dropStreamLocked();
            dropContextLocked();
        }
        pa_threaded_mainloop_stop(loop);
        pa_threaded_mainloop_free(loop);
    }

    static void signal(State* s) { pa_threaded_mainloop_signal(s->loop, 0); }
    static void onContextState(pa_context*, void* self) { signal(static_cast<State*>(self)); }
    static void onStreamState(pa_stream*, void* self) { signal(static_cast<State*>(self)); }
    static void onDone(pa_stream*, int, void* self) { signal(static_cast<State*>(self)); }
    static void onUnderflow(pa_stream*, void* self) { static_cast<State*>(self)->underflowed = true; }
    static void onReport(pa_stream*, int success, void* self)
    {
        auto* s = static_cast<State*>(self);
        s->reportInFlight = false;
        if (success && s->reportAskedAt == s->changes)
            s->takeReportLocked();
        signal(s);
    }

    // Waits, the lock let go meanwhile, until done() or the time is up; true when done(). Needs the context.
    bool waitLocked(const std::function<bool()>& done, std::chrono::milliseconds timeout)
    {
        if (done())
            return true;
        struct Timer {
            State* state;
            bool expired = false;
        } timer{this};
        pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop);
        pa_time_event* event = pa_context_rttime_new(
            context, pa_rtclock_now() + static_cast<pa_usec_t>(Usec(timeout).count()),
            [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* t) {
                auto* timer = static_cast<Timer*>(t);
                timer->expired = true;
                signal(timer->state);
            },
            &timer);
        while (!done() && !timer.expired)
            pa_threaded_mainloop_wait(loop);
        api->time_free(event);
        return done();
    }

    bool contextReadyLocked() const { return context && pa_context_get_state(context) == PA_CONTEXT_READY; }
    bool streamReadyLocked() const { return stream && pa_stream_get_state(stream) == PA_STREAM_READY; }

    bool connectLocked()
    {
        if (contextReadyLocked())
            return true;
        dropContextLocked();
        pa_proplist* props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Quorvane");
        pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, "quorvane");
        context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop), "Quorvane", props);
        pa_proplist_free(props);
        if (!context)
            return false;
        pa_context_set_state_callback(context, &onContextState, this);
        // No autospawn: a desktop without a server plays through SDL instead of starting one.
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            dropContextLocked();
            return false;
        }
        const auto settled = [this] { return !PA_CONTEXT_IS_GOOD(pa_context_get_state(context)) || contextReadyLocked(); };
        if (!waitLocked(settled, kConnectWait) || !contextReadyLocked()) {
            qCDebug(lcMedia, "no PulseAudio server answered");
            dropContextLocked();
            return false;
        }
        return true;
    }

    void dropContextLocked()
    {
        dropStreamLocked();
        if (!context)
            return;
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
        context = nullptr;
    }

    void dropStreamLocked()
    {
        if (!stream)
            return;
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_set_underflow_callback(stream, nullptr, nullptr);
        if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
            pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
        format = {};
    }

    // The default output's rate, from the server's answers.
    void askPreferredRateLocked()
    {
        struct Answer {
            State* state = nullptr;
            std::string sink;
            int rate = 0;
            bool done = false;
        } answer;
        answer.state = this;
        unrefOperation(pa_context_get_server_info(
            context,
            [](pa_context*, const pa_server_info* info, void* a) {
                auto* answer = static_cast<Answer*>(a);
                if (info && info->default_sink_name)
                    answer->sink = info->default_sink_name;
                if (info)
                    answer->rate = static_cast<int>(info->sample_spec.rate);
                answer->done = true;
                signal(answer->state);
            },
            &answer));
        if (!waitLocked([&] { return answer.done; }, kReplyWait))
            return;
        if (!answer.sink.empty()) {
            answer.done = false;
            unrefOperation(pa_context_get_sink_info_by_name(
                context, answer.sink.c_str(),
                [](pa_context*, const pa_sink_info* info, int eol, void* a) {
                    auto* answer = static_cast<Answer*>(a);
                    if (info)
                        answer->rate = static_cast<int>(info->sample_spec.rate);
                    if (eol)
                        answer->done = true;
                    signal(answer->state);
                },
                &answer));
            waitLocked([&] { return answer.done; }, kReplyWait);
        }
        if (answer.rate >= 8000 && answer.rate <= 384000)
            preferred.sampleRate = answer.rate;
    }

    bool openStreamLocked(const AudioFormat& wanted)
    {
        const pa_sample_spec sampleFormat{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(wanted.sampleRate),
                                  static_cast<std::uint8_t>(wanted.channels)};
        if (!pa_sample_spec_valid(&sampleFormat))
            return false;
        pa_proplist* props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "music");
        stream = pa_stream_new_with_proplist(context, "Music", &sampleFormat, nullptr, props);
        pa_proplist_free(props);
        if (!stream)
            return false;
        pa_stream_set_state_callback(stream, &onStreamState, this);
        pa_stream_set_underflow_callback(stream, &onUnderflow, this);
        const BufferPlan plan = bufferPlan(wanted);
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.tlength = plan.tlength;
        attr.prebuf = plan.prebuf;
        attr.minreq = plan.minreq;
        attr.fragsize = static_cast<std::uint32_t>(-1);
        pa_cvolume cv;
        pa_cvolume_set(&cv, sampleFormat.channels, pa_sw_volume_from_linear(volume.load()));
        // Early requests: the server gives the device only minreq of latency and keeps the rest of tlength in
        // the stream's own queue, where a flush can still take it back (a device without rewinds cannot).
        // A user's PULSE_LATENCY_MSEC makes libpulse set the buffer (and adjust-latency, which excludes early
        // requests) instead.
        const auto flags = static_cast<pa_stream_flags_t>(
            PA_STREAM_START_CORKED | (std::getenv("PULSE_LATENCY_MSEC") ? 0 : PA_STREAM_EARLY_REQUESTS));
        if (pa_stream_connect_playback(stream, nullptr, &attr, flags, &cv, nullptr) < 0) {
            dropStreamLocked();
            return false;
        }
        const auto settled = [this] {
            return !PA_STREAM_IS_GOOD(pa_stream_get_state(stream)) || streamReadyLocked();
        };
        if (!waitLocked(settled, kReplyWait) || !streamReadyLocked()) {
            qCDebug(lcMedia, "PulseAudio refused a stream of %d Hz, %d channels", wanted.sampleRate, wanted.channels);
            dropStreamLocked();
            return false;
        }
        format = wanted;
        frameBytes = static_cast<std::size_t>(wanted.channels) * sizeof(float);
        const pa_buffer_attr* granted = pa_stream_get_buffer_attr(stream);
        targetFrames = (granted ? granted->tlength : plan.tlength) / frameBytes;
        deviceFrames = plan.minreq / frameBytes;
        estimate = PlayoutEstimate(wanted.sampleRate, 3 * kReportEvery);
        corked = true;
        underflowed = false;
        reportInFlight = false;
        ++changes;
        return true;
    }

    void takeReportLocked()
    {
        const pa_timing_info* info = pa_stream_get_timing_info(stream);
        if (!info || info->read_index_corrupt)
            return;
        const auto rate = static_cast<std::int64_t>(format.sampleRate);
        auto inDevice = static_cast<std::int64_t>(info->sink_usec) * rate / 1'000'000;
        // A stream that ran dry has handed the device silence since: only what came before it is still ours.
        if (!info->playing)
            inDevice = std::max<std::int64_t>(0, inDevice - info->since_underrun / static_cast<std::int64_t>(frameBytes));
        deviceFrames = static_cast<std::size_t>(inDevice);
        const std::int64_t played = info->read_index / static_cast<std::int64_t>(frameBytes) - inDevice;
        estimate.report(std::max<std::int64_t>(0, played), steadyNow(), !corked);
        reportArrived = true;
    }

    void askReportLocked()
    {
        if (reportInFlight || !streamReadyLocked())
            return;
        reportInFlight = true;
        reportAskedAt = changes;
        unrefOperation(pa_stream_update_timing_info(stream, &onReport, this));
    }

    void askReportIfDueLocked()
    {
        if (!corked && steadyNow() - estimate.reportTime() >= kReportEvery)
            askReportLocked();
    }

    void corkLocked(bool paused)
    {
        if (paused == corked)
            return;
        corked = paused;
        ++changes;
        // Not running until the server says it plays: a start reaches the speaker only after the device latency.
        estimate.setRunning(false, steadyNow());
        unrefOperation(pa_stream_cork(stream, paused ? 1 : 0, nullptr, nullptr));
        if (paused)
            return;
        // The start never waits for prebuf: a file shorter than it plays too.
        underflowed = false;
        unrefOperation(pa_stream_trigger(stream, nullptr, nullptr));
        askReportLocked();
    }

    // Drops what the server queues; returns the frames dropped, by the server's count of what it kept. A
    // server that does not answer in time is taken to keep what the device held.
    std::size_t flushLocked()
    {
        const std::int64_t before = estimate.written();
        ++changes;
        const auto now = steadyNow();
        const bool running = !corked;
        estimate.setRunning(false, now);
        pa_operation* op = pa_stream_flush(stream, &onDone, this);
        const bool flushed =
            op && waitLocked([op] { return pa_operation_get_state(op) != PA_OPERATION_RUNNING; }, kReplyWait);
        unrefOperation(op);
        underflowed = false;
        if (flushed && freshReportLocked()) {
            const pa_timing_info* info = pa_stream_get_timing_info(stream);
            if (info && !info->write_index_corrupt) {
                estimate.setWritten(info->write_index / static_cast<std::int64_t>(frameBytes));
                return static_cast<std::size_t>(std::max<std::int64_t>(0, before - estimate.written()));
            }
        }
        qCDebug(lcMedia, "PulseAudio did not answer a flush in time");
        estimate.setWritten(estimate.playedAt(now) + static_cast<std::int64_t>(deviceFrames));
        estimate.setRunning(running, now);
        return static_cast<std::size_t>(std::max<std::int64_t>(0, before - estimate.written()));
    }

    // A report asked for now, and waited for.
    bool freshReportLocked(std::chrono::milliseconds wait = kReplyWait)
    {
        if (reportInFlight && !waitLocked([this] { return !reportInFlight; }, wait))
            return false;
        reportArrived = false;
        askReportLocked();
        return waitLocked([this] { return reportArrived; }, wait);
    }
};

PulseAudioSink::PulseAudioSink() : m(std::make_unique<State>())
{
    m->loop = pa_threaded_mainloop_new();
    if (!m->loop)
        return;
    pa_threaded_mainloop_set_name(m->loop, "pulse-output");
    if (pa_threaded_mainloop_start(m->loop) < 0) {
        pa_threaded_mainloop_free(m->loop);
        m->loop = nullptr;
        return;
    }
    LoopLock lock(m->loop);
    m->available = m->connectLocked();
    if (m->available)
        m->askPreferredRateLocked();
}

PulseAudioSink::~PulseAudioSink() = default;

bool PulseAudioSink::available() const
{
    return m->available;
}

AudioFormat PulseAudioSink::preferredFormat() const
{
    return m->preferred;
}

bool PulseAudioSink::open(const AudioFormat& format)
{
    if (!m->loop)
        return false;
    LoopLock lock(m->loop);
    if (!m->connectLocked())
        return false;
    if (m->streamReadyLocked() && format == m->format) {
        m->corkLocked(true);
        m->flushLocked();
        return true;
    }
    m->dropStreamLocked();
    return m->openStreamLocked(format);
}

void PulseAudioSink::close()
{
    if (!m->loop)
        return;
    LoopLock lock(m->loop);
    m->dropStreamLocked();
}

// A server that died (or dropped our stream) leaves the context or the stream failed; a stalled one does not.
bool PulseAudioSink::lost() const
{
    if (!m->loop)
        return false;
    LoopLock lock(m->loop);
    if (!m->stream)
        return false;
    return !m->contextReadyLocked() || !PA_STREAM_IS_GOOD(pa_stream_get_state(m->stream));
}

std::size_t PulseAudioSink::write(std::span<const float> frames)
{
    if (!m->loop)
        return 0;
    LoopLock lock(m->loop);
    if (!m->streamReadyLocked())
        return 0;
    const std::size_t writable = pa_stream_writable_size(m->stream);
    if (writable == static_cast<std::size_t>(-1))
        return 0;
    const std::size_t n = std::min(frames.size() / static_cast<std::size_t>(m->format.channels), writable / m->frameBytes);
    if (n == 0 || pa_stream_write(m->stream, frames.data(), n * m->frameBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0)
        return 0;
    m->estimate.wrote(static_cast<std::int64_t>(n));
    // After running dry the server waits for prebuf; what comes now is all there is to play (maybe the end).
    if (m->underflowed && !m->corked) {
        m->underflowed = false;
        unrefOperation(pa_stream_trigger(m->stream, nullptr, nullptr));
    }
    m->askReportIfDueLocked();
    return n;
}

std::size_t PulseAudioSink::queuedFrames() const
{
    if (!m->loop)
        return 0;
    LoopLock lock(m->loop);
    if (!m->stream)
        return 0;
    // The writer asks after sleeping for up to the time it expects the queue to last: a count run on by the
    // clock alone from an old report could be taken for a stall (or miss one), so a stale count is asked anew.
    if (!m->corked && steadyNow() - m->estimate.reportTime() >= kReportEvery)
        m->freshReportLocked(kStaleReportWait);
    return static_cast<std::size_t>(m->estimate.queuedAt(steadyNow()));
}

std::size_t PulseAudioSink::targetFrames() const
{
    if (!m->loop)
        return 0;
    LoopLock lock(m->loop);
    return m->stream ? m->targetFrames : 0;
}

void PulseAudioSink::pause(bool paused)
{
    if (!m->loop)
        return;
    bool raise = false;
    {
        LoopLock lock(m->loop);
        if (!m->streamReadyLocked())
            return;
        m->corkLocked(paused);
        raise = !paused && !m->threadsRaised;
        m->threadsRaised = m->threadsRaised || raise;
        if (raise) {
            pa_threaded_mainloop_once_unlocked(
                m->loop, [](pa_threaded_mainloop*, void*) { ThreadPriority().raiseCurrentThread(kThreadNice); },
                nullptr);
        }
    }
    // Once, after the first sound has started, so that asking RealtimeKit never delays it; the level stays
    // with the thread.
    if (raise)
        ThreadPriority().raiseCurrentThread(kThreadNice);
}

std::size_t PulseAudioSink::flush()
{
    if (!m->loop)
        return 0;
    LoopLock lock(m->loop);
    return m->streamReadyLocked() ? m->flushLocked() : 0;
}

std::size_t PulseAudioSink::unflushableFrames() const
{
    if (!m->loop)
        return 0;
    LoopLock lock(m->loop);
    if (!m->stream)
        return 0;
    return std::min(m->deviceFrames, static_cast<std::size_t>(m->estimate.queuedAt(steadyNow())));
}

void PulseAudioSink::setVolume(float volume)
{
    m->volume.store(volume);
    if (!m->loop)
        return;
    LoopLock lock(m->loop);
    if (!m->streamReadyLocked())
        return;
    // The server scales the stream, so a change is heard at once, not after the second it holds.
    pa_cvolume cv;
    pa_cvolume_set(&cv, static_cast<unsigned>(m->format.channels), pa_sw_volume_from_linear(volume));
    unrefOperation(pa_context_set_sink_input_volume(m->context, pa_stream_get_index(m->stream), &cv, nullptr, nullptr));
}

} // namespace media
