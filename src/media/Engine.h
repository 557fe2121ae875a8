#pragma once

// Threads: the owner's thread (the UI thread) sends commands and reads the position; one decoding thread opens
// every file the owner names with open() (the UI thread never touches the disk for it), runs decoder → converter
// → tempo stage → sink and makes every sink call, including opening and closing the sound device. The two share
// only a command slot and a position snapshot under one mutex that is never held across a sink call or an open,
// so the owner never waits on the device or the disk. Events leave through the owner's handler, called on the
// decoding thread with no mutex held. A file whose frames must be counted for its length may be counted by its
// decoder on a thread of its own (LengthCount::WhileReading): the decoding thread starts the output before it
// asks for the length for the Opened answer.
// Queued audio: the sink holds up to its targetFrames(): the PulseAudio sink a second in the server's queue
// (flushable) plus about 50 ms in the device; the SDL sink (no server answered) its 500 ms ring plus one device
// period. The decoding thread sleeps until the sink has played down to half of that (never less than 20 ms, never
// more than 200 ms, and 20 ms while a join or the end is due) and then tops it up in one go, or in parts 20 ms
// apart while the sink takes less (the PulseAudio sink takes no more than its connection holds at once). What it has written
// of the next file stays in the sink, where a late change takes it back: all but what the device itself holds
// (unflushableFrames). The words of the join are those of platform/MediaPlayer.h.
// Priorities: the first play raises the decoding thread to nice -11 or above, through RealtimeKit where the process
// may not raise itself, and with it the PulseAudio sink's work, which has no thread of its own (the decoding
// thread reads and answers the server in its sink calls); SDL raises its own audio thread. The owner's thread
// stays ordinary.

#include "media/AudioSink.h"
#include "lengths/Decoder.h"
#include "media/PaceClock.h"
#include "media/PlaybackPosition.h"
#include "media/TempoStage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace media {

class SourceTrack;

// Plays files one after another into one sink in one output format (every file is converted to it), so a
// next file joins the open one with no gap and the device keeps running. Every file carries the
// owner's generation number and so does every event, so the owner can drop events of a replaced file.
// The sink is opened when play starts and closed a few seconds after play stops, pauses or ends; a sink that
// reports itself lost is opened again and play goes on from where it was heard (on the fallback until the
// device comes back). A device lost, or one that does not open, is tried again every 2 s while playing, beside
// the fallback; the owner hears of the move to the fallback and of the return (Output). No call blocks on the
// decoding thread's work.
class Engine {
public:
    enum class EventKind {
        // The answer to open(): `lengthSeconds` above 0 when the file opened (it plays, or waits at its start),
        // 0 when it did not. Sent before any other event of its generation.
        Opened,
        // The ask: the owner may name the next file (queueNext); sent once per file, a few seconds before it is
        // read to its end.
        NextWanted,
        // The file has been heard to its end. `joined`: the join was heard, and the next file now plays under the
        // generation queueNext gave it.
        Ended,
        // The sound output changed: `outputFailure` says why the device did not open and play goes on, silent,
        // by the clock; empty when the device plays again. Sent on a change only, under the generation playing.
        Output,
    };
    struct Event {
        EventKind kind;
        std::uint64_t generation;
        bool joined = false;
        std::uint64_t nextGeneration = 0; // with `joined`: the generation the joined file plays under
        double lengthSeconds = 0.0;       // with Opened
        std::string outputFailure;        // with Output
    };
    using EventHandler = std::function<void(const Event&)>;

    // Every file is played in `output`. `device` (may be null) is tried first whenever output starts;
    // `fallback` takes over when it does not open. The clock paces the decoding thread and must tick in step
    // with the sinks.
    Engine(AudioFormat output, AudioSink* device, AudioSink& fallback, PaceClock& clock, EventHandler onEvent);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Opens a file on the decoding thread: a call that may read the whole file (an MP3 without a length tag is
    // counted frame by frame) or wait on a slow disk. Null when the file cannot be played.
    using Opener = std::function<std::unique_ptr<Decoder>()>;

    // Replaces the open file (null closes it), dropping any queued next; plays from the start or waits there.
    // Answered by an Opened event.
    void open(std::unique_ptr<Decoder> decoder, std::uint64_t generation, bool play);
    // The same, with the file opened on the decoding thread, so the caller never waits on the disk. Commands
    // sent meanwhile apply once it is open, in order.
    void open(Opener opener, std::uint64_t generation, bool play);
    // The answer to NextWanted for the file of generation `current`: `next` (null: none) is queued to follow it
    // with no gap, from its first sample at `rate`, and then carries `nextGeneration`. Ignored when that file is
    // no longer the one playing. A late change replaces an earlier answer until the join is heard: a next file
    // already written is taken back, so not one sample of it is heard. Only a change that comes after the
    // device itself has taken the join is too late to hold.
    void queueNext(std::unique_ptr<Decoder> next, std::uint64_t current, std::uint64_t nextGeneration, double rate);
    void play();
    void pause();
    // Halts and goes back to the start; no Ended follows for what was playing, which now carries `generation`.
    void stop(std::uint64_t generation);
    void seek(double seconds);
    void setRate(double rate);
    // Output gain 0..1, handed to the sinks on the decoding thread.
    void setVolume(float volume);

    // Seconds of the open file heard so far (its length once the end has been heard). Never waits on the
    // decoding thread: told from the last snapshot it published and the time since.
    double position() const;

private:
    enum class Transport { Play, Pause, Stop };
    // An answer on its way to the decoding thread.
    struct Answer {
        std::unique_ptr<Decoder> next; // null: none
        std::uint64_t current = 0;     // the generation of the file it answers for
        std::uint64_t nextGeneration = 0;
        double rate = 1.0;
    };
    struct Commands {
        bool open = false;
        Opener opener;
        std::optional<Transport> transport;
        std::optional<std::uint64_t> generation; // with open and stop
        std::optional<double> seek;
        std::optional<double> rate;
        std::optional<float> volume;
        std::optional<Answer> answer;
        bool quit = false;
    };
    // The join of the current file to its next one, as far as it has got: answered (the next file queued),
    // then written; the ask is the current file's own (SourceTrack::nextAsked). Reset whenever the current file
    // is read from another place.
    struct Join {
        bool answered = false;                // the owner answered the ask of the current file
        std::unique_ptr<Decoder> queued;      // the answer's file, not yet written (null with `answered`: none)
        std::uint64_t generation = 0;         // the queued file's generation once it plays
        double rate = 1.0;                    // the speed the queued file starts at
        std::unique_ptr<SourceTrack> written; // the next file, written behind the current one, not yet heard
        double rateBefore = 1.0;              // the current file's own speed while the next one is written
    };
    // What the owner needs to tell the position without the decoding thread.
    struct Snapshot {
        double seconds = 0.0;
        double heldSeconds = 0.0; // position of the last audio handed to the sink: the position cannot pass it
        double speed = 0.0;       // file seconds per clock second while playing, else 0
        PaceClock::Duration time{0};
        std::uint64_t run = 0; // changes whenever the position may go back (a new file, seek, stop)
    };
    enum class State { Closed, Stopped, Playing, Paused, Ended };

    template <typename Change> void send(Change change);
    void run();
    // Everything below runs on the decoding thread only.
    void apply(Commands& commands);
    void openFile(std::unique_ptr<Decoder> decoder, std::uint64_t generation);
    void acceptAnswer(Answer& answer);
    // Takes back what was written past the current file's end (the next file, or the stream's end): the sink
    // drops what it can, and the current file is read again from the end of what it keeps. False (and nothing
    // changed) when the device already holds the join.
    bool takeBack();
    void changeRate(double rate);
    void transport(Transport transport);
    // Starts the current file again at a time: drops what the stream holds (all the sink holds too unless
    // `keepHeard`, for audio that keeps playing out of the device) and the join.
    void restartAt(double seconds, bool keepHeard = false);
    bool ensureSink();
    void closeSink();
    void checkSink();
    // Play moves from the fallback back to the device, which has opened, from the heard time.
    void returnToDevice();
    // Reports the output as it is now, when that differs from what was last reported.
    void reportOutput();
    void fill();
    // How long the decoding thread may sleep while playing before the sink needs it again.
    PaceClock::Duration fillWait() const;
    void askForNext();
    void checkJoinAndEnd();
    double deliveredFrames() const;
    double heardFrames() const;
    void publish();

    const AudioFormat m_format;
    AudioSink* const m_device;
    AudioSink& m_fallback;
    PaceClock& m_clock;
    const EventHandler m_onEvent;

    mutable std::mutex m_sharedMutex; // the slot, the snapshot and the owner's last answer below
    Commands m_slot;
    bool m_inFlightOpen = false; // a command taken but not yet shown by a snapshot
    bool m_inFlightStop = false;
    std::optional<double> m_inFlightSeek;
    Snapshot m_snapshot;
    // The highest position answered in this run: position() never answers less, since rounding in the tempo
    // stage and a device's coarse reports can step back a few milliseconds.
    mutable double m_lastPosition = 0.0;
    mutable std::uint64_t m_lastRun = 0;

    // The decoding thread's own state.
    std::unique_ptr<SourceTrack> m_current; // the open file: what is heard now
    Join m_join;
    TempoStage m_tempo;
    OutputTimeline m_timeline; // stream time of what the sink holds
    std::vector<float> m_converted;
    std::vector<float> m_pending; // output the sink did not take yet
    double m_pendingSource = 0.0;
    std::vector<float> m_writeBuffer;
    bool m_streamEnded = false; // the tempo stage was told that no more input comes
    bool m_drainAsked = false;  // and all of it is written: the sink was told to play it out
    AudioSink* m_sink = nullptr;
    bool m_sinkOpen = false;
    bool m_deviceLost = false;   // the device was lost or did not open: it is tried again while playing
    std::string m_outputFailure; // as last reported: why the device did not open; empty while it plays
    PaceClock::Duration m_idleSince{0};
    PaceClock::Duration m_lastDeviceTry{0};
    State m_state = State::Closed;
    double m_rate = 1.0;
    std::uint64_t m_run = 0;
    std::vector<Event> m_events; // reported once the iteration has published

    std::thread m_thread; // last: starts after everything it uses
};

} // namespace media
