#pragma once

// Threads: the owner's thread (the UI thread) sends commands and reads the position; one decoding thread runs
// decoder → tempo stage → sink. Commands cross in a mutex-guarded slot; the counters behind the position are
// guarded by a second mutex; events leave through the owner's handler, called on the decoding thread with
// neither mutex held.

#include "platform/media/AudioSink.h"
#include "platform/media/Decoder.h"
#include "platform/media/PaceClock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace media {

// Plays one decoder at a time into a sink. Every command carries the owner's generation number, and every
// event carries the generation of the newest command seen, so the owner can drop events of a replaced file.
// No call blocks on the decoding thread's work except position(), which may wait for one fill step.
class Engine {
public:
    enum class EventKind { Ended };
    struct Event {
        EventKind kind;
        std::uint64_t generation;
    };
    using EventHandler = std::function<void(const Event&)>;

    // `device` (may be null) is tried first at every open; `fallback` takes over when it does not open.
    // The clock paces the decoding thread and must tick in step with the sinks.
    Engine(AudioSink* device, AudioSink& fallback, PaceClock& clock, EventHandler onEvent);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Replaces the open file (null closes it); plays from the start or waits there.
    void open(std::unique_ptr<Decoder> decoder, std::uint64_t generation, bool play);
    void play(std::uint64_t generation);
    void pause(std::uint64_t generation);
    // Halts and goes back to the start; no Ended follows for what was playing.
    void stop(std::uint64_t generation);
    void seek(double seconds, std::uint64_t generation);
    void setRate(double rate);

    // Seconds of the source heard so far (the length once the end has been heard).
    double position() const;

private:
    enum class Transport { Play, Pause, Stop };
    struct Commands {
        bool open = false;
        std::unique_ptr<Decoder> decoder;
        bool autoPlay = false;
        std::optional<Transport> transport;
        std::optional<double> seek;
        std::optional<double> rate;
        std::uint64_t generation = 0;
        bool quit = false;
    };
    struct Pipeline;
    enum class State { Closed, Stopped, Playing, Paused, Ended };

    using Lock = std::unique_lock<std::mutex>;

    template <typename Change> void send(std::uint64_t generation, Change change);
    void run();
    // The …Locked functions run on the decoding thread with m_mutex held; the lock they take is the proof.
    // False when the engine is to quit.
    bool applyLocked(const Lock& lock, Commands& commands);
    void openLocked(const Lock& lock, std::unique_ptr<Decoder> decoder);
    void setRateLocked(const Lock& lock, double rate);
    void transportLocked(const Lock& lock, Transport transport);
    void fillLocked(const Lock& lock);
    // True when the run has just been heard to its end; the caller reports it once it has unlocked.
    bool endLocked(const Lock& lock);

    AudioSink* const m_device;
    AudioSink& m_fallback;
    PaceClock& m_clock;
    const EventHandler m_onEvent;

    mutable std::mutex m_slotMutex;
    Commands m_slot;

    mutable std::mutex m_mutex; // the decoding thread's state below; position() reads it
    std::unique_ptr<Pipeline> m_pipe;
    AudioSink* m_sink = nullptr;
    State m_state = State::Closed;
    double m_rate = 1.0;
    std::uint64_t m_generation = 0;
    // The highest position reported in this run: position() never answers less, since rounding in the tempo
    // stage and a device's coarse reports can step back a few milliseconds. Anything that restarts the run
    // resets it.
    mutable double m_lastPosition = 0.0;

    std::thread m_thread; // last: starts after everything it uses
};

} // namespace media
