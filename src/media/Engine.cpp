// Threads: the UI thread calls the public functions; the decoding thread runs run() and owns everything that
// is not under m_sharedMutex. Commands cross in m_slot, the position leaves in m_snapshot, both under
// m_sharedMutex, which no one holds across a sink call or the event handler. The sink's own audio thread
// only touches the sink.
#include "media/Engine.h"

#include "media/SourceTrack.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace media {

namespace {
constexpr std::size_t kWriteFrames = 4096;
// While playing, the decoding thread sleeps until the sink has played down to half its target, so each wake-up
// writes a large block; never shorter than this (the end of a stream and a join are watched this closely)...
constexpr std::chrono::milliseconds kFillPeriod{20};
// ...nor longer than this, so that a lost device is noticed soon.
constexpr std::chrono::milliseconds kLongestFillWait{200};
// The owner is asked for the next file this long before the current one has been read to its end.
constexpr double kAskAheadSeconds = 2.5;
// Without an answer the stream is ended when the sink holds no more than this.
constexpr std::chrono::milliseconds kAnswerMargin{60};
// The sink is let go after this long without playing.
constexpr std::chrono::seconds kIdleClose{3};
// While a lost device plays on the fallback, it is tried again this often.
constexpr std::chrono::seconds kDeviceRetry{2};
constexpr std::chrono::hours kIdle{1};

std::size_t framesIn(std::chrono::milliseconds t, int rate)
{
    return static_cast<std::size_t>(static_cast<std::int64_t>(rate) * t.count() / 1000);
}
} // namespace

Engine::Engine(AudioFormat output, AudioSink* device, AudioSink& fallback, PaceClock& clock, EventHandler onEvent)
    : m_format(output), m_device(device), m_fallback(fallback), m_clock(clock), m_onEvent(std::move(onEvent)),
      m_tempo(output), m_writeBuffer(kWriteFrames * static_cast<std::size_t>(output.channels)),
      m_thread([this] { run(); })
{
}

Engine::~Engine()
{
    send([](Commands& c) { c.quit = true; });
    m_thread.join();
}

template <typename Change> void Engine::send(Change change)
{
    {
        std::lock_guard lock(m_sharedMutex);
        change(m_slot);
    }
    m_clock.wake();
}

void Engine::open(std::unique_ptr<Decoder> decoder, std::uint64_t generation, bool play)
{
    auto shared = std::make_shared<std::unique_ptr<Decoder>>(std::move(decoder));
    open([shared] { return std::move(*shared); }, generation, play);
}

void Engine::open(Opener opener, std::uint64_t generation, bool play)
{
    Opener replaced;
    std::optional<Answer> replacedAnswer;
    send([&](Commands& c) {
        // Files opened but never played are closed outside the lock.
        replaced = std::move(c.opener);
        replacedAnswer = std::move(c.answer);
        c.answer.reset();
        c.open = true;
        c.opener = std::move(opener);
        c.generation = generation;
        c.seek.reset();
        c.transport = play ? Transport::Play : Transport::Stop;
    });
}

void Engine::queueNext(std::unique_ptr<Decoder> next, std::uint64_t current, std::uint64_t nextGeneration, double rate)
{
    std::optional<Answer> replaced;
    send([&](Commands& c) {
        replaced = std::move(c.answer);
        c.answer = Answer{std::move(next), current, nextGeneration, rate};
    });
}

void Engine::play()
{
    send([](Commands& c) { c.transport = Transport::Play; });
}

void Engine::pause()
{
    send([](Commands& c) { c.transport = Transport::Pause; });
}

void Engine::stop(std::uint64_t generation)
{
    send([&](Commands& c) {
        c.transport = Transport::Stop;
        c.generation = generation;
        c.seek.reset();
    });
}

void Engine::seek(double seconds)
{
    send([&](Commands& c) { c.seek = seconds; });
}

void Engine::setRate(double rate)
{
    send([&](Commands& c) { c.rate = rate; });
}

void Engine::setVolume(float volume)
{
    send([&](Commands& c) { c.volume = volume; });
}

double Engine::position() const
{
    const PaceClock::Duration now = m_clock.now();
    std::lock_guard lock(m_sharedMutex);
    // A command not yet shown by a snapshot already decides what the owner should see.
    if (m_slot.open || m_slot.transport == Transport::Stop || m_inFlightOpen || m_inFlightStop)
        return 0.0;
    if (m_slot.seek)
        return std::max(0.0, *m_slot.seek);
    if (m_inFlightSeek)
        return std::max(0.0, *m_inFlightSeek);
    const Snapshot& s = m_snapshot;
    double seconds = s.seconds;
    if (s.speed > 0.0)
        seconds = std::min(s.heldSeconds, seconds + std::chrono::duration<double>(now - s.time).count() * s.speed);
    if (s.run != m_lastRun) {
        m_lastRun = s.run;
        m_lastPosition = 0.0;
    }
    m_lastPosition = std::max(m_lastPosition, seconds);
    return m_lastPosition;
}

void Engine::run()
{
    for (;;) {
        Commands commands;
        {
            std::lock_guard lock(m_sharedMutex);
            commands = std::move(m_slot);
            m_slot = Commands{};
            m_inFlightOpen = commands.open;
            m_inFlightStop = commands.transport == Transport::Stop;
            m_inFlightSeek = commands.seek;
        }
        if (commands.quit)
            break;
        apply(commands);
        checkSink();
        if (m_state == State::Playing) {
            fill();
            checkJoinAndEnd();
            askForNext();
        }
        if (m_state != State::Playing && m_sinkOpen && m_clock.now() - m_idleSince >= kIdleClose) {
            // Paused: what the sink held is lost with it, so play resumes by decoding from the heard time.
            if (m_state == State::Paused)
                restartAt(m_current->secondsAt(heardFrames()));
            closeSink();
        }
        publish();
        commands = Commands{}; // replaced decoders close with no lock held
        for (const Event& e : m_events) {
            if (m_onEvent)
                m_onEvent(e);
        }
        m_events.clear();
        PaceClock::Duration wait = kIdle;
        if (m_state == State::Playing)
            wait = fillWait();
        else if (m_sinkOpen)
            wait = std::max<PaceClock::Duration>(kFillPeriod, m_idleSince + kIdleClose - m_clock.now());
        m_clock.waitUntil(m_clock.now() + wait);
    }
    closeSink();
}

void Engine::apply(Commands& c)
{
    if (c.volume) {
        if (m_device)
            m_device->setVolume(*c.volume);
        m_fallback.setVolume(*c.volume);
    }
    // The answer to an open goes before any other event of the file, but its length is asked for only once play
    // has begun: a length still being counted then costs the start nothing.
    std::optional<std::size_t> openedAt;
    if (c.open) {
        openFile(c.opener ? c.opener() : nullptr, c.generation.value_or(0));
        openedAt = m_events.size();
    } else if (c.generation && m_current)
        m_current->generation = *c.generation;
    if (c.answer)
        acceptAnswer(*c.answer);
    if (c.rate)
        changeRate(*c.rate);
    if (c.seek && m_current) {
        if (m_sinkOpen)
            m_sink->flush();
        restartAt(*c.seek);
        if (m_state == State::Ended)
            m_state = State::Paused;
    }
    if (c.transport)
        transport(*c.transport);
    if (openedAt) {
        const Event opened{EventKind::Opened, c.generation.value_or(0), false, 0,
                           m_current ? m_current->lengthSeconds() : 0.0};
        m_events.insert(m_events.begin() + static_cast<std::ptrdiff_t>(*openedAt), opened);
    }
}

void Engine::openFile(std::unique_ptr<Decoder> decoder, std::uint64_t generation)
{
    if (m_sinkOpen) {
        m_sink->pause(true);
        m_sink->flush();
        // A new file is a new chance for a device that was lost or never opened.
        if (m_sink == &m_fallback && m_device)
            closeSink();
    }
    m_current.reset();
    m_state = State::Closed;
    m_idleSince = m_clock.now();
    if (decoder) {
        m_current = std::make_unique<SourceTrack>(std::move(decoder), m_format, generation);
        m_state = State::Stopped;
    }
    restartAt(0.0);
}

void Engine::acceptAnswer(Answer& answer)
{
    // Only the file that asked gets an answer, and only while it is still being heard.
    if (!m_current || m_current->generation != answer.current || !m_current->nextAsked ||
        (m_state != State::Playing && m_state != State::Paused))
        return;
    // A late change to what was written past this file's end (a next file, or the stream's end where a file is
    // now named) takes that part back first.
    const bool late = m_join.written || (m_streamEnded && answer.next);
    if (late && !takeBack())
        return;
    m_join.queued = std::move(answer.next);
    m_join.generation = answer.nextGeneration;
    m_join.rate = answer.rate;
    m_join.answered = true;
}

bool Engine::takeBack()
{
    const std::size_t queued = m_sinkOpen ? m_sink->queuedFrames() : 0;
    const std::size_t kept = std::min(queued, m_sinkOpen ? m_sink->unflushableFrames() : 0);
    if (m_join.written && deliveredFrames() - m_timeline.sourceOfNewest(queued - kept) >= m_join.written->streamStart())
        return false;
    const std::size_t dropped = m_sinkOpen ? std::min(queued, m_sink->flush()) : 0;
    const double resume = deliveredFrames() - m_timeline.sourceOfNewest(dropped);
    m_timeline.dropNewest(dropped);
    // The current file goes on at its own speed, not at the one the next file taken back was to start at.
    if (m_join.written)
        m_rate = m_join.rateBefore;
    restartAt(m_current->secondsAt(resume), true);
    m_current->nextAsked = true; // the answer being accepted is the one for this file
    return true;
}

void Engine::changeRate(double rate)
{
    m_rate = std::clamp(rate, TempoStage::kMinRate, TempoStage::kMaxRate);
    if (m_tempo.rate() == m_rate)
        return;
    if (!m_current || (m_state != State::Playing && m_state != State::Paused)) {
        m_tempo.clear();
        m_tempo.setRate(m_rate);
        return;
    }
    if (m_join.written || m_streamEnded || !m_sinkOpen) {
        // With the next file written the stream holds two files; the new speed applies to what is decoded from
        // now on.
        m_tempo.setRate(m_rate);
        return;
    }
    // What the sink has not started playing is made again at the new speed, from the stream frame where the
    // audio it keeps ends; so the change is heard within one device period and the position does not jump.
    const std::size_t queued = m_sink->queuedFrames();
    const std::size_t dropped = std::min(queued, m_sink->flush());
    const double resume = deliveredFrames() - m_timeline.sourceOfNewest(dropped);
    m_timeline.dropNewest(dropped);
    restartAt(m_current->secondsAt(resume), true);
}

void Engine::transport(Transport t)
{
    if (!m_current)
        return;
    switch (t) {
    case Transport::Play:
        if (m_state == State::Playing)
            return;
        if (m_state == State::Ended) {
            if (m_sinkOpen)
                m_sink->flush();
            restartAt(0.0);
        }
        if (!ensureSink())
            return;
        // Filled before it starts, so the first sample is heard: a sound server asks for several periods at
        // once when a stream starts.
        m_state = State::Playing;
        fill();
        m_sink->pause(false);
        break;
    case Transport::Pause:
        if (m_state == State::Playing) {
            m_sink->pause(true);
            m_state = State::Paused;
            m_idleSince = m_clock.now();
        }
        break;
    case Transport::Stop:
        if (m_sinkOpen) {
            m_sink->pause(true);
            m_sink->flush();
        }
        restartAt(0.0);
        m_state = State::Stopped;
        m_idleSince = m_clock.now();
        break;
    }
}

void Engine::restartAt(double seconds, bool keepHeard)
{
    m_tempo.clear();
    m_tempo.setRate(m_rate);
    m_pending.clear();
    m_pendingSource = 0.0;
    m_streamEnded = false;
    m_drainAsked = false;
    if (!keepHeard)
        m_timeline.clear();
    m_join = Join{};
    if (m_current)
        m_current->restartAt(seconds, 0.0);
    ++m_run;
}

bool Engine::ensureSink()
{
    if (m_sinkOpen)
        return true;
    m_lastDeviceTry = m_clock.now();
    if (m_device && m_device->open(m_format))
        m_sink = m_device;
    else if (m_fallback.open(m_format))
        m_sink = &m_fallback;
    else
        return false;
    m_deviceLost = m_device && m_sink != m_device;
    m_sinkOpen = true;
    m_timeline.clear();
    reportOutput();
    return true;
}

void Engine::reportOutput()
{
    if (!m_device)
        return; // the fallback is all there is: nothing to report
    std::string failure;
    if (m_deviceLost) {
        failure = m_device->openFailure();
        if (failure.empty())
            failure = "the sound output did not open";
    }
    if (failure == m_outputFailure)
        return;
    m_outputFailure = failure;
    Event e{EventKind::Output, m_current ? m_current->generation : 0};
    e.outputFailure = std::move(failure);
    m_events.push_back(std::move(e));
}

void Engine::closeSink()
{
    if (!m_sinkOpen)
        return;
    m_sink->close();
    m_sinkOpen = false;
    m_timeline.clear();
}

// A lost device is given up at once and play goes on from the heard time on whatever opens; while that is the
// fallback (for a device lost or never opened), the device is tried again every few seconds.
void Engine::checkSink()
{
    if (!m_sinkOpen)
        return;
    const bool lost = m_sink == m_device && m_device->lost();
    const bool retry = m_deviceLost && m_sink == &m_fallback && m_state == State::Playing &&
                       m_clock.now() - m_lastDeviceTry >= kDeviceRetry;
    if (retry) {
        // Tried beside the fallback, which plays on undisturbed until the device has opened.
        m_lastDeviceTry = m_clock.now();
        if (m_device->open(m_format))
            returnToDevice();
        else
            reportOutput(); // the reason may have changed
        return;
    }
    if (!lost)
        return;
    m_deviceLost = true;
    const double seconds = m_current ? m_current->secondsAt(heardFrames()) : 0.0;
    if (m_current && (m_state == State::Playing || m_state == State::Paused))
        restartAt(seconds);
    closeSink();
    if (m_state != State::Playing)
        return;
    if (!ensureSink()) {
        m_state = State::Paused;
        return;
    }
    fill();
    m_sink->pause(false);
}

void Engine::returnToDevice()
{
    if (m_current)
        restartAt(m_current->secondsAt(heardFrames()));
    closeSink();
    m_sink = m_device;
    m_sinkOpen = true;
    m_deviceLost = false;
    m_timeline.clear();
    reportOutput();
    fill();
    m_sink->pause(false);
}

double Engine::deliveredFrames() const
{
    return m_tempo.takenSourceFrames() - m_pendingSource;
}

double Engine::heardFrames() const
{
    const std::size_t queued = m_sinkOpen ? m_sink->queuedFrames() : 0;
    return deliveredFrames() - m_timeline.sourceOfNewest(queued);
}

void Engine::fill()
{
    const auto ch = static_cast<std::size_t>(m_format.channels);
    // Output the sink no longer holds has been heard; the position needs the stream time of what it still holds.
    m_timeline.keepNewest(m_sink->queuedFrames());
    // Bounded work per step, so commands are not kept waiting behind a long burst of decoding.
    for (int step = 0; step < 256; ++step) {
        const std::size_t queued = m_sink->queuedFrames();
        const std::size_t target = m_sink->targetFrames();
        if (queued >= target)
            return;
        const std::size_t room = target - queued;
        if (!m_pending.empty()) {
            const std::size_t frames = m_pending.size() / ch;
            const std::size_t accepted =
                m_sink->write(std::span<const float>(m_pending).first(std::min(frames, room) * ch));
            if (accepted == 0)
                return;
            const double source = m_pendingSource * static_cast<double>(accepted) / static_cast<double>(frames);
            m_timeline.append(accepted, source);
            m_pendingSource -= source;
            m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(accepted * ch));
            if (m_pending.empty())
                m_pendingSource = 0.0;
            continue;
        }
        if (m_tempo.available() > 0) {
            const double before = m_tempo.takenSourceFrames();
            const std::size_t n =
                m_tempo.take(std::span<float>(m_writeBuffer).first(std::min(room, kWriteFrames) * ch));
            const double source = m_tempo.takenSourceFrames() - before;
            const std::size_t accepted = m_sink->write(std::span<const float>(m_writeBuffer).first(n * ch));
            const double acceptedSource = source * static_cast<double>(accepted) / static_cast<double>(n);
            m_timeline.append(accepted, acceptedSource);
            if (accepted < n) {
                m_pending.assign(m_writeBuffer.begin() + static_cast<std::ptrdiff_t>(accepted * ch),
                                 m_writeBuffer.begin() + static_cast<std::ptrdiff_t>(n * ch));
                m_pendingSource = source - acceptedSource;
                return;
            }
            continue;
        }
        if (m_streamEnded) {
            if (!m_drainAsked)
                m_sink->drain();
            m_drainAsked = true;
            return;
        }
        SourceTrack& reading = m_join.written ? *m_join.written : *m_current;
        m_converted.clear();
        if (reading.pull(m_converted)) {
            if (!m_converted.empty())
                m_tempo.put(m_converted);
            continue;
        }
        // The file being read is all written: the queued next file follows it at once, with no gap (the join).
        if (!m_join.written && m_join.answered && m_join.queued) {
            // The next file plays at its own speed from its first sample; the current file keeps its own.
            m_join.rateBefore = m_rate;
            m_rate = std::clamp(m_join.rate, TempoStage::kMinRate, TempoStage::kMaxRate);
            m_tempo.setRateFromHere(m_rate);
            m_join.written = std::make_unique<SourceTrack>(std::move(m_join.queued), m_format, m_join.generation);
            m_join.written->setStreamStart(static_cast<double>(m_tempo.putFrames()));
            m_join.answered = false;
            continue;
        }
        // A file shorter than the look-ahead asks only now. An answer still on its way, or a written next file
        // (whose own ask comes only once its join is heard), is waited for while the sink has enough to play.
        askForNext();
        const bool waiting = m_join.written || (m_current->nextAsked && !m_join.answered);
        if (waiting && queued > framesIn(kAnswerMargin, m_format.sampleRate))
            return;
        m_tempo.finish();
        m_streamEnded = true;
    }
}

PaceClock::Duration Engine::fillWait() const
{
    // A join about to be heard and the end of the stream are told by what the device has played: watched closely.
    if (!m_sinkOpen || m_join.written)
        return kFillPeriod;
    const auto queued = static_cast<double>(m_sink->queuedFrames());
    const double rate = m_format.sampleRate;
    // Only once everything is written does the wait run to the end of what the sink holds; output still in the
    // tempo stage or held back is written at the usual pace, or the sink would run dry before it.
    if (m_streamEnded && m_tempo.drained() && m_pending.empty())
        return std::max<PaceClock::Duration>(
            kFillPeriod, std::chrono::duration_cast<PaceClock::Duration>(std::chrono::duration<double>(queued / rate)));
    // Waiting for the answer about the next file ends the stream at kAnswerMargin: low water sits above it.
    const double lowWater = std::max(static_cast<double>(m_sink->targetFrames()) / 2.0,
                                     static_cast<double>(framesIn(kAnswerMargin, m_format.sampleRate)) * 2.0);
    const auto untilLow = std::chrono::duration_cast<PaceClock::Duration>(
        std::chrono::duration<double>(std::max(0.0, queued - lowWater) / rate));
    return std::clamp<PaceClock::Duration>(untilLow, kFillPeriod, kLongestFillWait);
}

void Engine::askForNext()
{
    if (m_state != State::Playing || m_join.written || m_current->nextAsked ||
        m_current->secondsLeftToRead() > kAskAheadSeconds)
        return;
    m_current->nextAsked = true;
    m_join.queued.reset();
    m_join.answered = false;
    m_events.push_back({EventKind::NextWanted, m_current->generation});
}

void Engine::checkJoinAndEnd()
{
    if (m_join.written && heardFrames() >= m_join.written->streamStart() - 0.5) {
        m_events.push_back({EventKind::Ended, m_current->generation, true, m_join.written->generation});
        m_current = std::move(m_join.written);
        ++m_run;
    }
    if (!m_streamEnded || !m_tempo.drained() || !m_pending.empty() || m_sink->queuedFrames() > 0)
        return;
    // The sink reports nothing queued only once the device has played the last frame.
    if (m_join.written) {
        m_events.push_back({EventKind::Ended, m_current->generation, true, m_join.written->generation});
        m_current = std::move(m_join.written);
    }
    m_sink->pause(true);
    m_state = State::Ended;
    m_idleSince = m_clock.now();
    m_events.push_back({EventKind::Ended, m_current->generation});
}

void Engine::publish()
{
    Snapshot s;
    s.run = m_run;
    s.time = m_clock.now();
    if (m_current && m_state == State::Ended) {
        s.seconds = s.heldSeconds = m_current->lengthSeconds();
    } else if (m_current) {
        s.seconds = m_current->secondsAt(heardFrames());
        s.heldSeconds = m_current->secondsAt(deliveredFrames());
        if (m_state == State::Playing && m_sinkOpen)
            s.speed = m_tempo.rate();
    }
    std::lock_guard lock(m_sharedMutex);
    m_snapshot = s;
    m_inFlightOpen = m_inFlightStop = false;
    m_inFlightSeek.reset();
}

} // namespace media
