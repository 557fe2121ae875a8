#pragma once

// Threads: everything here runs on the UI thread, which never opens a file: the file setFileName names is opened
// on the engine's decoding thread, and a next file for the join on the one thread of a WorkerPool (so the one
// playing keeps being fed meanwhile). Both hand their answers back in one queued call each, carrying the
// generation they belong to; answers of a file replaced or stopped since, or of a next file named again, are dropped.

#include "platform/MediaPlayer.h"
#include "platform/WorkerPool.h"
#include "media/Engine.h"

#include <future>

#include <optional>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace media {
class AudioSink;
class ClockSink;
class Decoder;
class PaceClock;
} // namespace media

// The media component: MP3 and WAV through a PulseAudio server, else SDL2 (or a silent clock-paced sink when no
// device opens; see SoundOutputChoice),
// with the play speed changed without a pitch change, and a named next file joined with no gap. While no output
// opens it plays silent by the clock and says why (soundOutputFailure); an output found later takes over.
// Called on the UI thread only. The sound output is made on a thread of its own as the player is built (reaching
// the sound server takes 10-30 ms, more when it is slow); the decoding thread starts with the first file named.
class AudioMediaPlayer final : public MediaPlayer {
    Q_OBJECT
public:
    using Opener = std::function<std::unique_ptr<media::Decoder>(const std::string& path)>;
    struct Options {
        bool soundDevice = true; // try the sound device first; false: the silent sink only
        // Paces the decoding thread and the silent sink; null for real time. Tests pass a manual clock.
        media::PaceClock* clock = nullptr;
        // Opens a file by its path on disk (never on the UI thread); null: media::openDecoder.
        Opener opener;
    };

    explicit AudioMediaPlayer(QObject* parent = nullptr);
    explicit AudioMediaPlayer(const Options& options, QObject* parent = nullptr);
    ~AudioMediaPlayer() override;

    void setFileName(const QString& path) override;
    double duration() const override { return m_duration; }
    double currentPosition() const override;
    void setRate(double rate) override;
    void pause() override;
    void play() override;
    void stop() override;
    void setNextFileName(const QString& path, double rate) override;

    // For the player strip only; the program does not use them.
    void seek(double seconds);
    void setVolume(double volume); // 0..1
    double volume() const { return m_volume; }
    bool isPlaying() const { return m_playing; }
    // Test only: a next file named by setNextFileName is still being opened.
    bool isOpeningNext() const { return m_opener.jobsUnderWay() > 0; }
    // The file named by setFileName is still being opened.
    bool isOpening() const { return m_opening; }
    QString soundOutputFailure() const override { return m_soundOutputFailure; }

signals:
    // The play state changed (play, pause, stop, end, new file), for the strip's buttons.
    void stateChanged();

private:
    // A file handed to the engine to follow the open one.
    struct NextFile {
        QString path;
        double duration = 0.0;
        std::uint64_t generation = 0;
    };

    // The device sink found (on the start-up thread, or later on the decoding thread), or null, and the format
    // the engine is to put out; `why` names the outputs passed over and why.
    struct SoundOutput {
        std::unique_ptr<media::AudioSink> device;
        media::AudioFormat format{44100, 2};
        std::string why;
    };
    static SoundOutput openSoundOutput(const std::string& choice);

    media::Engine& engine();
    std::unique_ptr<media::Decoder> openFile(const QString& path, media::LengthCount count) const;
    void onOpened(double lengthSeconds);
    void onEvent(const media::Engine::Event& event);
    void onNextWanted();
    void onNextOpened(std::uint64_t current, const QString& path, double rate, std::unique_ptr<media::Decoder> decoder);
    void onEnded(bool joined);
    void setPlaying(bool playing);

    const Options m_options;
    std::unique_ptr<media::PaceClock> m_ownClock;
    std::unique_ptr<media::AudioSink> m_device; // PulseAudio or SDL, found again while neither answers
    std::future<SoundOutput> m_soundOutput;     // being made; taken by the first engine()
    std::string m_soundOutputChoice;
    std::unique_ptr<media::ClockSink> m_silent;
    std::unique_ptr<media::Engine> m_engine; // last: its thread uses the sinks and the clock
    std::uint64_t m_generation = 0;          // of the open file; events of any other are dropped
    std::uint64_t m_issued = 0;              // the last generation handed out
    std::optional<NextFile> m_next;
    // The next file was heard joining the one before; the end-of-stream handler may keep it by its path.
    std::optional<QString> m_joinedPath;
    int m_nextAnswers = 0;
    double m_duration = 0.0;
    double m_rate = 1.0;
    double m_volume = 1.0;
    QString m_soundOutputFailure; // as the engine last reported it
    bool m_playing = false;
    bool m_opening = false;    // the answer to setFileName is on its way
    bool m_playWanted = false; // no pause or stop since setFileName: the file plays once open
    // Opens next files; each setNextFileName is a generation, so an open for an earlier one is dropped.
    // Last: its destructor waits for an open under way before anything else goes.
    WorkerPool m_opener;
};
