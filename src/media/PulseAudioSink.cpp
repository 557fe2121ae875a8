// Threads: the sink has none of its own. libpulse's loop is turned by whoever calls (the decoding thread; the
// constructor may run on a start-up thread before it): each call first takes in what the server sent since the
// last one (requests for more audio, the answer to the last report, a lost connection), then sends what it
// queued, and never sleeps unless it must wait for an answer. Between calls nobody listens to the server, so
// its requests every kDeviceLatency wake no thread of ours; they are read at the writer's next call. What is sent
// and not yet taken by the server waits in libpulse until a call: write() takes no more than fits the connection.
#include "media/PulseAudioSink.h"

#include "lengths/MediaLog.h"
#include "media/PlayoutEstimate.h"
#include "media/SendWindow.h"
#include "media/ThreadPriority.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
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
    pa_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    AudioFormat format;
    AudioFormat preferred{44100, 2};
    bool available = false;
    std::string failure; // why the last connect or open failed
    std::size_t frameBytes = 0;
    std::size_t targetFrames = 0;
    std::size_t deviceFrames = 0; // the device's latency by the last report
    PlayoutEstimate estimate;
    SendWindow sendWindow;
    // Counts cork, uncork and flush: a report asked for before the latest of them is out of date.
    std::uint64_t changes = 0;
    std::uint64_t reportAskedAt = 0;
    PlayoutEstimate::Time reportAskedTime{0};
    bool reportInFlight = false;
    bool reportArrived = false;
    bool corked = true;
    bool underflowed = false;
    bool threadRaised = false;
    float volume = 1.0f;

    ~State()
    {
        if (!loop)
            return;
        dropContext();
        pa_mainloop_free(loop);
    }

    static void onUnderflow(pa_stream*, void* self) { static_cast<State*>(self)->underflowed = true; }
    static void onReport(pa_stream* from, int success, void* self)
    {
        auto* s = static_cast<State*>(self);
        if (from != s->stream)
            return; // the answer for a stream let go since
        s->reportInFlight = false;
        s->sendWindow.answered();
        if (success && s->reportAskedAt == s->changes)
            s->takeReport();
    }

    // One turn of the loop: polls the connection, waiting at most `timeout` (0: not at all), and runs what came.
    int turn(Usec timeout)
    {
        if (pa_mainloop_prepare(loop, static_cast<int>(timeout.count())) < 0 || pa_mainloop_poll(loop) < 0)
            return -1;
        return pa_mainloop_dispatch(loop);
    }

    // Takes in everything the server has sent and sends everything queued, without waiting.
    void exchange()
    {
        for (int i = 0; i < 64 && turn(Usec(0)) > 0; ++i) {
        }
    }

    // Turns the loop until done() or the time is up; true when done().
    bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            const auto left = std::chrono::duration_cast<Usec>(deadline - std::chrono::steady_clock::now());
            if (left <= Usec(0) || turn(left) < 0)
                return done();
        }
        return true;
    }

    bool contextReady() const { return context && pa_context_get_state(context) == PA_CONTEXT_READY; }
    bool streamReady() const { return stream && pa_stream_get_state(stream) == PA_STREAM_READY; }

    bool connect()
    {
        if (contextReady())
            return true;
        dropContext();
        failure = "no sound server answers";
        pa_proplist* props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Quorvane");
        pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, "quorvane");
        context = pa_context_new_with_proplist(pa_mainloop_get_api(loop), "Quorvane", props);
        pa_proplist_free(props);
        if (!context)
            return false;
        // No autospawn: a desktop without a server plays through SDL instead of starting one.
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            dropContext();
            return false;
        }
        const auto settled = [this] { return !PA_CONTEXT_IS_GOOD(pa_context_get_state(context)) || contextReady(); };
        if (!waitFor(settled, kConnectWait) || !contextReady()) {
            qCDebug(lcMedia, "no PulseAudio server answered");
            dropContext();
            return false;
        }
        failure.clear();
        return true;
    }

    void dropContext()
    {
        dropStream();
        if (!context)
            return;
        pa_context_disconnect(context);
        pa_context_unref(context);
        context = nullptr;
    }

    void dropStream()
    {
        if (!stream)
            return;
        pa_stream_set_underflow_callback(stream, nullptr, nullptr);
        if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
            pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
        format = {};
        reportInFlight = false;
        ++changes;
        exchange(); // the server lets the stream go now, not at our next call
    }

    // The default output's rate, from the server's answers.
    void askPreferredRate()
    {
        struct Answer {
            std::string sink;
            int rate = 0;
            bool done = false;
        } answer;
        unrefOperation(pa_context_get_server_info(
            context,
            [](pa_context*, const pa_server_info* info, void* a) {
                auto* answer = static_cast<Answer*>(a);
                if (info && info->default_sink_name)
                    answer->sink = info->default_sink_name;
                if (info)
                    answer->rate = static_cast<int>(info->sample_spec.rate);
                answer->done = true;
            },
            &answer));
        if (!waitFor([&] { return answer.done; }, kReplyWait))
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
                },
                &answer));
            waitFor([&] { return answer.done; }, kReplyWait);
        }
        if (answer.rate >= 8000 && answer.rate <= 384000)
            preferred.sampleRate = answer.rate;
    }

    bool openStream(const AudioFormat& wanted)
    {
        failure = "the sound server refused " + formatWords(wanted);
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
        pa_stream_set_underflow_callback(stream, &onUnderflow, this);
        const BufferPlan plan = bufferPlan(wanted);
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.tlength = plan.tlength;
        attr.prebuf = plan.prebuf;
        attr.minreq = plan.minreq;
        attr.fragsize = static_cast<std::uint32_t>(-1);
        pa_cvolume cv;
        pa_cvolume_set(&cv, sampleFormat.channels, pa_sw_volume_from_linear(volume));
        // Early requests: the server gives the device only minreq of latency and keeps the rest of tlength in
        // the stream's own queue, where a flush can still take it back (a device without rewinds cannot).
        // A user's PULSE_LATENCY_MSEC makes libpulse set the buffer (and adjust-latency, which excludes early
        // requests) instead.
        const auto flags = static_cast<pa_stream_flags_t>(
            PA_STREAM_START_CORKED | (std::getenv("PULSE_LATENCY_MSEC") ? 0 : PA_STREAM_EARLY_REQUESTS));
        if (pa_stream_connect_playback(stream, nullptr, &attr, flags, &cv, nullptr) < 0) {
            dropStream();
            return false;
        }
        const auto settled = [this] { return !PA_STREAM_IS_GOOD(pa_stream_get_state(stream)) || streamReady(); };
        if (!waitFor(settled, kReplyWait) || !streamReady()) {
            qCDebug(lcMedia, "PulseAudio refused a stream of %d Hz, %d channels", wanted.sampleRate, wanted.channels);
            dropStream();
            return false;
        }
        format = wanted;
        frameBytes = static_cast<std::size_t>(wanted.channels) * sizeof(float);
        const pa_buffer_attr* granted = pa_stream_get_buffer_attr(stream);
        targetFrames = (granted ? granted->tlength : plan.tlength) / frameBytes;
        deviceFrames = plan.minreq / frameBytes;
        estimate = PlayoutEstimate(wanted.sampleRate, kLongestGuess);
        sendWindow = SendWindow(static_cast<std::int64_t>(kSendWindowBytes / frameBytes));
        corked = true;
        underflowed = false;
        reportInFlight = false;
        ++changes;
        failure.clear();
        // A session manager may restore a volume it kept for the "music" role over the one given at connect
        // (WirePlumber does, once the stream is up): the volume the slider shows is set again.
        applyVolume();
        return true;
    }

    void applyVolume()
    {
        pa_cvolume cv;
        pa_cvolume_set(&cv, static_cast<unsigned>(format.channels), pa_sw_volume_from_linear(volume));
        unrefOperation(pa_context_set_sink_input_volume(context, pa_stream_get_index(stream), &cv, nullptr, nullptr));
    }

    // The server's count of what it has played. The answer may have waited unread since the last call; it
    // tells the stream's state when the server gave it, which the estimate runs on from by the clock.
    void takeReport()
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
        // Given before now, and not before it was asked for.
        const auto now = steadyNow();
        const auto age = std::chrono::duration_cast<PlayoutEstimate::Time>(Usec(pa_timeval_age(&info->timestamp)));
        const auto given = now - std::min(age, now - reportAskedTime);
        estimate.report(std::max<std::int64_t>(0, played), given, !corked);
        estimate.taken(info->read_index / static_cast<std::int64_t>(frameBytes));
        reportArrived = true;
    }

    // Sends the question; the answer is read at a later call (or waited for by freshReport).
    void askReport()
    {
        if (reportInFlight || !streamReady())
            return;
        reportInFlight = true;
        reportAskedAt = changes;
        reportAskedTime = steadyNow();
        sendWindow.asked();
        unrefOperation(pa_stream_update_timing_info(stream, &onReport, this));
        exchange();
    }

    void askReportIfDue()
    {
        if (!corked && steadyNow() - reportAskedTime >= kReportEvery)
            askReport();
    }

    // A report asked for now, and waited for.
    bool freshReport(std::chrono::milliseconds wait = kReplyWait)
    {
        if (reportInFlight && !waitFor([this] { return !reportInFlight; }, wait))
            return false;
        reportArrived = false;
        askReport();
        return waitFor([this] { return reportArrived; }, wait);
    }

    void cork(bool paused)
    {
        if (paused == corked)
            return;
        const auto now = steadyNow();
        // A stream with nothing of ours left to play is left to run dry rather than corked: PipeWire's pulse server
        // reports less than its graph still holds, and a cork there cuts off the last few milliseconds of a track.
        const bool dry = paused && estimate.written() > 0 && estimate.queuedAt(now) == 0;
        corked = paused;
        ++changes;
        // Not running until the server says it plays: a start reaches the speaker only after the device latency.
        estimate.setRunning(false, now);
        if (!dry)
            unrefOperation(pa_stream_cork(stream, paused ? 1 : 0, nullptr, nullptr));
        if (!paused) {
            // The start never waits for prebuf: a file shorter than it plays too.
            underflowed = false;
            unrefOperation(pa_stream_trigger(stream, nullptr, nullptr));
            askReport();
        }
        exchange();
    }

    // Drops what the server queues; returns the frames dropped, by the server's count of what it kept. A
    // server that does not answer in time is taken to keep what the device held.
    std::size_t flush()
    {
        const std::int64_t before = estimate.written();
        ++changes;
        const auto now = steadyNow();
        const bool running = !corked;
        estimate.setRunning(false, now);
        pa_operation* op = pa_stream_flush(stream, nullptr, nullptr);
        const bool flushed =
            op && waitFor([op] { return pa_operation_get_state(op) != PA_OPERATION_RUNNING; }, kReplyWait);
        unrefOperation(op);
        underflowed = false;
        if (flushed && freshReport()) {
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
};

PulseAudioSink::PulseAudioSink() : m(std::make_unique<State>())
{
    m->loop = pa_mainloop_new();
    if (!m->loop)
        return;
    m->available = m->connect();
    if (m->available)
        m->askPreferredRate();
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
    if (!m->loop) {
        m->failure = "no sound server answers";
        return false;
    }
    m->exchange();
    if (!m->connect())
        return false;
    if (m->streamReady() && format == m->format) {
        m->cork(true);
        m->flush();
        return true;
    }
    m->dropStream();
    return m->openStream(format);
}

std::string PulseAudioSink::openFailure() const
{
    return m->loop ? m->failure : "no sound server answers";
}

void PulseAudioSink::close()
{
    if (m->loop)
        m->dropStream();
}

// A server that died (or dropped our stream) leaves the context or the stream failed; a stalled one does not.
bool PulseAudioSink::lost() const
{
    if (!m->loop || !m->stream)
        return false;
    m->exchange();
    return !m->contextReady() || !PA_STREAM_IS_GOOD(pa_stream_get_state(m->stream));
}

std::size_t PulseAudioSink::write(std::span<const float> frames)
{
    if (!m->loop)
        return 0;
    m->exchange(); // the server's requests since the last call say how much it takes
    if (!m->streamReady())
        return 0;
    const std::size_t writable = pa_stream_writable_size(m->stream);
    if (writable == static_cast<std::size_t>(-1))
        return 0;
    const std::size_t n = std::min({frames.size() / static_cast<std::size_t>(m->format.channels), writable / m->frameBytes,
                                    static_cast<std::size_t>(m->sendWindow.room())});
    if (n == 0) {
        m->askReport(); // the answer tells when the server has taken what is on its way
        return 0;
    }
    if (pa_stream_write(m->stream, frames.data(), n * m->frameBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0)
        return 0;
    m->estimate.wrote(static_cast<std::int64_t>(n));
    m->sendWindow.handed(static_cast<std::int64_t>(n));
    // After running dry the server waits for prebuf; what comes now is all there is to play (maybe the end).
    if (m->underflowed && !m->corked) {
        m->underflowed = false;
        unrefOperation(pa_stream_trigger(m->stream, nullptr, nullptr));
    }
    m->exchange();
    m->askReport();
    return n;
}

std::size_t PulseAudioSink::queuedFrames() const
{
    if (!m->loop || !m->stream)
        return 0;
    m->exchange();
    // Normally the answer to the question of the writer's last call is in by now. One older than the writer's
    // longest sleep means a server slow to answer: a count run on by the clock alone could be taken for a stall
    // (or miss one), so it is asked anew and waited for, briefly.
    if (!m->corked && steadyNow() - m->estimate.reportTime() >= kStaleReport)
        m->freshReport(kStaleReportWait);
    else
        m->askReportIfDue();
    return static_cast<std::size_t>(m->estimate.queuedAt(steadyNow()));
}

std::size_t PulseAudioSink::targetFrames() const
{
    return m->stream ? m->targetFrames : 0;
}

void PulseAudioSink::pause(bool paused)
{
    if (!m->loop)
        return;
    m->exchange();
    if (!m->streamReady())
        return;
    m->cork(paused);
    // Once, after the first sound has started, so that asking RealtimeKit never delays it; the level stays
    // with the thread.
    if (!paused && !m->threadRaised) {
        m->threadRaised = true;
        ThreadPriority().raiseCurrentThread(kThreadNice);
    }
}

std::size_t PulseAudioSink::flush()
{
    if (!m->loop)
        return 0;
    m->exchange();
    return m->streamReady() ? m->flush() : 0;
}

std::size_t PulseAudioSink::unflushableFrames() const
{
    if (!m->stream)
        return 0;
    return std::min(m->deviceFrames, static_cast<std::size_t>(m->estimate.queuedAt(steadyNow())));
}

void PulseAudioSink::drain()
{
    if (!m->loop)
        return;
    m->exchange();
    if (!m->streamReady())
        return;
    unrefOperation(pa_stream_drain(m->stream, nullptr, nullptr));
    m->exchange();
}

void PulseAudioSink::setVolume(float volume)
{
    m->volume = volume;
    if (!m->loop || !m->streamReady())
        return;
    // The server scales the stream, so a change is heard at once, not after the second it holds.
    m->applyVolume();
    m->exchange();
}

} // namespace media
