// Threads: the UI thread calls the public functions; the decoding thread runs run(). Commands cross in m_slot
// (m_slotMutex), the pipeline's counters under m_mutex; the sink's own audio thread only touches the sink.
// The Ended event is handed to the owner on the decoding thread after m_mutex is released.
#include "platform/media/Engine.h"

#include "platform/media/LockHeld.h"
#include "platform/media/PlaybackPosition.h"
#include "platform/media/TempoStage.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace media {

namespace {
constexpr std::size_t kDecodeFrames = 1024;
constexpr std::size_t kWriteFrames = 4096;
// How often the decoding thread tops up the sink: a fraction of the smallest sink buffer (100 ms).
constexpr std::chrono::milliseconds kFillPeriod{20};
constexpr std::chrono::hours kIdle{1};
} // namespace

// One open file on its way to the sink.
struct Engine::Pipeline {
    Pipeline(std::unique_ptr<Decoder> d, double rate)
        : decoder(std::move(d)), format(decoder->format()), length(decoder->lengthFrames()), tempo(format, rate),
          decodeBuffer(kDecodeFrames * format.channels), writeBuffer(kWriteFrames * format.channels)
    {
    }

    std::unique_ptr<Decoder> decoder;
    const AudioFormat format;
    const std::int64_t length;
    TempoStage tempo;
    OutputTimeline timeline;
    std::int64_t seekBase = 0;
    std::int64_t consumed = 0;
    bool decoderEnded = false;
    // Output the sink did not take yet, with its source time.
    std::vector<float> pending;
    double pendingSource = 0.0;
    std::vector<float> decodeBuffer;
    std::vector<float> writeBuffer;

    // Drops everything on the way and restarts at a source frame.
    void restartAt(std::int64_t frame)
    {
        frame = std::clamp<std::int64_t>(frame, 0, length);
        decoder->seek(frame);
        tempo.clear();
        pending.clear();
        pendingSource = 0.0;
        seekBase = frame;
        consumed = 0;
        decoderEnded = false;
    }

    // Source frames that have gone into the sink so far.
    double deliveredFrames() const
    {
        return static_cast<double>(seekBase + consumed) - tempo.heldSourceFrames() - pendingSource;
    }
};

Engine::Engine(AudioSink* device, AudioSink& fallback, PaceClock& clock, EventHandler onEvent)
    : m_device(device), m_fallback(fallback), m_clock(clock), m_onEvent(std::move(onEvent)), m_thread([this] { run(); })
{
}

Engine::~Engine()
{
    {
        std::lock_guard lock(m_slotMutex);
        m_slot.quit = true;
    }
    m_clock.wake();
    m_thread.join();
    std::lock_guard lock(m_mutex);
    if (m_sink) {
        m_sink->pause(true);
        m_sink->flush();
    }
}

template <typename Change> void Engine::send(std::uint64_t generation, Change change)
{
    {
        std::lock_guard lock(m_slotMutex);
        change(m_slot);
        m_slot.generation = generation;
    }
    m_clock.wake();
}

void Engine::open(std::unique_ptr<Decoder> decoder, std::uint64_t generation, bool play)
{
    std::unique_ptr<Decoder> replaced;
    send(generation, [&](Commands& c) {
        replaced = std::move(c.decoder); // a file opened but never played; closed outside the lock
        c.open = true;
        c.decoder = std::move(decoder);
        c.seek.reset();
        c.transport = play ? Transport::Play : Transport::Stop;
    });
}

void Engine::play(std::uint64_t generation)
{
    send(generation, [](Commands& c) { c.transport = Transport::Play; });
}

void Engine::pause(std::uint64_t generation)
{
    send(generation, [](Commands& c) { c.transport = Transport::Pause; });
}

void Engine::stop(std::uint64_t generation)
{
    send(generation, [](Commands& c) {
        c.transport = Transport::Stop;
        c.seek.reset();
    });
}

void Engine::seek(double seconds, std::uint64_t generation)
{
    send(generation, [&](Commands& c) { c.seek = seconds; });
}

void Engine::setRate(double rate)
{
    std::lock_guard lock(m_slotMutex);
    m_slot.rate = rate;
    m_clock.wake();
}

void Engine::run()
{
    for (;;) {
        Commands commands;
        {
            std::lock_guard lock(m_slotMutex);
            commands = std::move(m_slot);
            m_slot = Commands{};
            m_slot.generation = commands.generation;
        }
        bool playing = false;
        std::optional<Event> event;
        {
            Lock lock(m_mutex);
            if (!applyLocked(lock, commands))
                return;
            if (m_state == State::Playing) {
                fillLocked(lock);
                if (endLocked(lock))
                    event = Event{EventKind::Ended, m_generation};
            }
            playing = m_state == State::Playing;
        }
        // Unlocked: the handler may do anything, including asking for the position.
        if (event && m_onEvent)
            m_onEvent(*event);
        commands = Commands{}; // a replaced decoder closes outside the lock
        const auto wait = playing ? PaceClock::Duration(kFillPeriod) : PaceClock::Duration(kIdle);
        m_clock.waitUntil(m_clock.now() + wait);
    }
}

bool Engine::applyLocked(const Lock& lock, Commands& c)
{
    assertHeld(lock, m_mutex);
    if (c.quit)
        return false;
    m_generation = c.generation;
    if (c.open)
        openLocked(lock, std::move(c.decoder));
    if (c.rate)
        setRateLocked(lock, *c.rate);
    if (c.seek && m_pipe) {
        m_sink->flush();
        m_pipe->timeline.clear();
        m_pipe->restartAt(std::llround(*c.seek * m_pipe->format.sampleRate));
        m_lastPosition = 0.0;
        if (m_state == State::Ended)
            m_state = State::Paused;
    }
    if (c.transport)
        transportLocked(lock, *c.transport);
    return true;
}

void Engine::openLocked(const Lock& lock, std::unique_ptr<Decoder> decoder)
{
    assertHeld(lock, m_mutex);
    if (m_sink) {
        m_sink->pause(true);
        m_sink->flush();
    }
    m_sink = nullptr;
    m_pipe.reset();
    m_state = State::Closed;
    m_lastPosition = 0.0;
    if (!decoder)
        return;
    const AudioFormat format = decoder->format();
    if (m_device && m_device->open(format))
        m_sink = m_device;
    else if (m_fallback.open(format))
        m_sink = &m_fallback;
    else
        return;
    m_sink->pause(true);
    m_pipe = std::make_unique<Pipeline>(std::move(decoder), m_rate);
    m_state = State::Stopped;
}

void Engine::setRateLocked(const Lock& lock, double rate)
{
    assertHeld(lock, m_mutex);
    m_rate = std::clamp(rate, TempoStage::kMinRate, TempoStage::kMaxRate);
    if (!m_pipe || m_pipe->tempo.rate() == m_rate)
        return;
    Pipeline& p = *m_pipe;
    if (m_state != State::Playing && m_state != State::Paused) {
        p.tempo.clear();
        p.tempo.setRate(m_rate);
        return;
    }
    // What the sink has not started playing is made again at the new speed, from the source frame where the
    // audio it keeps ends; so the change is heard within one device period and the position does not jump.
    const std::size_t before = m_sink->queuedFrames();
    m_sink->flush();
    const std::size_t after = m_sink->queuedFrames();
    const std::size_t dropped = before > after ? before - after : 0;
    const double resume = p.deliveredFrames() - p.timeline.sourceOfNewest(dropped);
    p.timeline.dropNewest(dropped);
    p.restartAt(std::llround(resume));
    p.tempo.setRate(m_rate);
}

void Engine::transportLocked(const Lock& lock, Transport transport)
{
    assertHeld(lock, m_mutex);
    if (!m_pipe)
        return;
    switch (transport) {
    case Transport::Play:
        if (m_state == State::Ended) {
            m_sink->flush();
            m_pipe->timeline.clear();
            m_pipe->restartAt(0);
            m_lastPosition = 0.0;
        }
        // Filled before it starts: a sound server asks for several periods at once when a stream starts.
        fillLocked(lock);
        m_sink->pause(false);
        m_state = State::Playing;
        break;
    case Transport::Pause:
        if (m_state == State::Playing) {
            m_sink->pause(true);
            m_state = State::Paused;
        }
        break;
    case Transport::Stop:
        m_sink->pause(true);
        m_sink->flush();
        m_pipe->timeline.clear();
        m_pipe->restartAt(0);
        m_lastPosition = 0.0;
        m_state = State::Stopped;
        break;
    }
}

void Engine::fillLocked(const Lock& lock)
{
    assertHeld(lock, m_mutex);
    Pipeline& p = *m_pipe;
    const std::size_t ch = static_cast<std::size_t>(p.format.channels);
    // Output the sink no longer holds has been heard; position() needs the source time of what it still holds.
    p.timeline.keepNewest(m_sink->queuedFrames());
    // Bounded work per step, so commands are not kept waiting behind a long burst of decoding.
    for (int step = 0; step < 256; ++step) {
        const std::size_t queued = m_sink->queuedFrames();
        const std::size_t target = m_sink->targetFrames();
        if (queued >= target)
            return;
        const std::size_t room = target - queued;
        if (!p.pending.empty()) {
            const std::size_t frames = p.pending.size() / ch;
            const std::size_t accepted =
                m_sink->write(std::span<const float>(p.pending).first(std::min(frames, room) * ch));
            if (accepted == 0)
                return;
            const double source = p.pendingSource * static_cast<double>(accepted) / static_cast<double>(frames);
            p.timeline.append(accepted, source);
            p.pendingSource -= source;
            p.pending.erase(p.pending.begin(), p.pending.begin() + static_cast<std::ptrdiff_t>(accepted * ch));
            if (p.pending.empty())
                p.pendingSource = 0.0;
            continue;
        }
        if (p.tempo.available() > 0) {
            const double before = p.tempo.takenSourceFrames();
            const std::size_t n =
                p.tempo.take(std::span<float>(p.writeBuffer).first(std::min(room, kWriteFrames) * ch));
            const double source = p.tempo.takenSourceFrames() - before;
            const std::size_t accepted = m_sink->write(std::span<const float>(p.writeBuffer).first(n * ch));
            const double acceptedSource = source * static_cast<double>(accepted) / static_cast<double>(n);
            p.timeline.append(accepted, acceptedSource);
            if (accepted < n) {
                p.pending.assign(p.writeBuffer.begin() + static_cast<std::ptrdiff_t>(accepted * ch),
                                 p.writeBuffer.begin() + static_cast<std::ptrdiff_t>(n * ch));
                p.pendingSource = source - acceptedSource;
                return;
            }
            continue;
        }
        if (p.decoderEnded)
            return;
        const std::size_t n = p.decoder->read(p.decodeBuffer);
        if (n == 0) {
            p.decoderEnded = true;
            p.tempo.finish();
            continue;
        }
        p.consumed += static_cast<std::int64_t>(n);
        p.tempo.put(std::span<const float>(p.decodeBuffer).first(n * ch));
    }
}

bool Engine::endLocked(const Lock& lock)
{
    assertHeld(lock, m_mutex);
    const Pipeline& p = *m_pipe;
    if (!p.decoderEnded || !p.tempo.drained() || !p.pending.empty() || m_sink->queuedFrames() > 0)
        return false;
    // The sink reports nothing queued only once the device has played the last frame.
    m_sink->pause(true);
    m_state = State::Ended;
    return true;
}

double Engine::position() const
{
    {
        // A command not yet taken up already decides what the owner should see.
        std::lock_guard slot(m_slotMutex);
        if (m_slot.open || m_slot.transport == Transport::Stop)
            return 0.0;
        if (m_slot.seek)
            return std::max(0.0, *m_slot.seek);
    }
    std::lock_guard lock(m_mutex);
    if (!m_pipe)
        return 0.0;
    const Pipeline& p = *m_pipe;
    const double rate = p.format.sampleRate;
    if (m_state == State::Ended)
        return static_cast<double>(p.length) / rate;
    const std::size_t queued = m_sink->queuedFrames();
    PlaybackPosition heard;
    heard.seekBase = p.seekBase;
    heard.consumed = p.consumed;
    heard.tempoDelay = p.tempo.heldSourceFrames() + p.pendingSource;
    heard.sinkDelay = p.timeline.sourceOfNewest(queued);
    const double seconds = std::min(heard.positionFrames(), static_cast<double>(p.length)) / rate;
    m_lastPosition = std::max(m_lastPosition, seconds);
    return m_lastPosition;
}

} // namespace media
