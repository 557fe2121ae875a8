// Threads: the UI thread runs every function here but openSoundOutput, which a start-up thread runs; Engine's
// decoding thread opens the file setFileName names and calls the event handler, which posts one queued call back
// to this object; the opener's thread only opens a next file, and its pool hands the result back the same way.
#include "media/AudioMediaPlayer.h"

#include "files/FileNames.h"
#include "media/ClockSink.h"
#include "lengths/Decoder.h"
#include "media/Engine.h"
#include "media/PaceClock.h"
#include "media/PulseAudioSink.h"
#include "media/SdlAudioSink.h"
#include "media/SoundOutputChoice.h"
#include "media/SoundOutputSink.h"

#include <algorithm>

AudioMediaPlayer::AudioMediaPlayer(QObject* parent) : AudioMediaPlayer(Options{}, parent) {}

// One thread, at the program's own priority: the join waits for it.
AudioMediaPlayer::AudioMediaPlayer(const Options& options, QObject* parent)
    : MediaPlayer(parent), m_options(options), m_opener(1, 0)
{
    if (m_options.soundDevice) {
        m_soundOutputChoice = qEnvironmentVariable("QUORVANE_SOUND_OUTPUT").toStdString();
        m_soundOutput = std::async(std::launch::async, &AudioMediaPlayer::openSoundOutput, m_soundOutputChoice);
    }
}

AudioMediaPlayer::SoundOutput AudioMediaPlayer::openSoundOutput(const std::string& choiceText)
{
    SoundOutput made;
    const auto passOver = [&made](const std::string& why) {
        made.why = made.why.empty() ? why : made.why + " and " + why;
    };
    const media::SoundOutputChoice choice = media::soundOutputChoice(choiceText);
    if (choice.tryPulse) {
        auto pulse = std::make_unique<media::PulseAudioSink>();
        if (pulse->available()) {
            made.format = pulse->preferredFormat();
            made.device = std::move(pulse);
        } else {
            passOver(pulse->openFailure());
        }
    }
    if (!made.device && choice.trySdl) {
        auto sdl = std::make_unique<media::SdlAudioSink>();
        if (sdl->available()) {
            made.format = sdl->preferredFormat();
            made.device = std::move(sdl);
        } else {
            passOver(sdl->openFailure());
        }
    }
    return made;
}

AudioMediaPlayer::~AudioMediaPlayer() = default;

media::Engine& AudioMediaPlayer::engine()
{
    if (m_engine)
        return *m_engine;
    media::PaceClock* clock = m_options.clock;
    if (!clock) {
        m_ownClock = std::make_unique<media::SteadyPaceClock>();
        clock = m_ownClock.get();
    }
    m_silent = std::make_unique<media::ClockSink>(*clock);
    media::AudioFormat output{44100, 2};
    if (m_soundOutput.valid()) {
        // Made at start-up; waits only when the first file comes within a moment of it.
        SoundOutput made = m_soundOutput.get();
        output = made.format;
        // A server started later is found at the next open: the engine tries the device again while it plays.
        m_device = std::make_unique<media::SoundOutputSink>(std::move(made.device), std::move(made.why),
                                                            [choice = m_soundOutputChoice](std::string& why) {
                                                                SoundOutput found = openSoundOutput(choice);
                                                                why = std::move(found.why);
                                                                return std::move(found.device);
                                                            });
    }
    m_engine = std::make_unique<media::Engine>(output, m_device.get(), *m_silent, *clock,
                                               [this](const media::Engine::Event& e) {
                                                   QMetaObject::invokeMethod(
                                                       this, [this, e] { onEvent(e); }, Qt::QueuedConnection);
                                               });
    m_engine->setRate(m_rate);
    m_engine->setVolume(static_cast<float>(m_volume));
    return *m_engine;
}

std::unique_ptr<media::Decoder> AudioMediaPlayer::openFile(const QString& path, media::LengthCount count) const
{
    const std::string diskPath = filenames::diskPath(path).toStdString();
    return m_options.opener ? m_options.opener(diskPath) : media::openDecoder(diskPath, count);
}

void AudioMediaPlayer::setFileName(const QString& path)
{
    m_next.reset();
    // Already playing since the join was heard: opening it again would start it over.
    if (m_joinedPath && *m_joinedPath == path) {
        m_joinedPath.reset();
        m_opening = false;
        emit fileOpened(true);
        return;
    }
    m_joinedPath.reset();
    m_generation = ++m_issued;
    m_duration = 0.0;
    m_opening = true;
    m_playWanted = true;
    // Played at once: a length still being counted is waited for only after the first sound.
    engine().open([this, path] { return openFile(path, media::LengthCount::WhileReading); }, m_generation, true);
}

void AudioMediaPlayer::onOpened(double lengthSeconds)
{
    m_opening = false;
    m_duration = lengthSeconds;
    setPlaying(m_duration > 0.0 && m_playWanted);
    emit fileOpened(m_duration > 0.0);
}

void AudioMediaPlayer::setNextFileName(const QString& path, double rate)
{
    ++m_nextAnswers;
    m_next.reset();
    m_opener.newGeneration();
    if (!m_engine)
        return;
    if (path.isEmpty()) {
        m_engine->queueNext(nullptr, m_generation, 0, rate);
        return;
    }
    // Opening can read the whole file (an MP3 without a length tag is counted frame by frame), so it runs
    // beside this thread; the engine holds the end of the stream until the answer comes.
    m_opener.submit<std::unique_ptr<media::Decoder>>(
        [this, path](const WorkerPool::Job&) { return openFile(path, media::LengthCount::First); },
        [this, current = m_generation, path, rate](std::unique_ptr<media::Decoder> decoder) {
            onNextOpened(current, path, rate, std::move(decoder));
        });
}

void AudioMediaPlayer::onNextOpened(std::uint64_t current, const QString& path, double rate,
                                    std::unique_ptr<media::Decoder> decoder)
{
    // The file it was to follow was replaced, stopped or has ended (one named again since is dropped by the pool).
    if (current != m_generation)
        return;
    if (decoder) {
        const double duration = static_cast<double>(decoder->lengthFrames()) / decoder->format().sampleRate;
        m_next = NextFile{path, duration, ++m_issued};
    }
    m_engine->queueNext(std::move(decoder), current, m_next ? m_next->generation : 0, rate);
}

double AudioMediaPlayer::currentPosition() const
{
    return m_engine ? m_engine->position() : 0.0;
}

void AudioMediaPlayer::setRate(double rate)
{
    m_rate = rate;
    if (m_engine)
        m_engine->setRate(rate);
}

void AudioMediaPlayer::play()
{
    if (m_duration <= 0.0 && !m_opening)
        return;
    m_playWanted = true;
    engine().play();
    setPlaying(!m_opening);
}

void AudioMediaPlayer::pause()
{
    m_playWanted = false;
    if (!m_engine)
        return;
    m_engine->pause();
    setPlaying(false);
}

void AudioMediaPlayer::stop()
{
    m_generation = ++m_issued; // whatever end or answer was on its way belongs to the run that is stopped
    m_next.reset();
    m_joinedPath.reset();
    m_playWanted = false;
    if (m_opening) {
        // The file is still opened, to no purpose now: nothing is open once the stop is done.
        m_opening = false;
        m_duration = 0.0;
    }
    if (!m_engine)
        return;
    m_engine->stop(m_generation);
    setPlaying(false);
}

void AudioMediaPlayer::seek(double seconds)
{
    if (m_duration <= 0.0)
        return;
    engine().seek(std::clamp(seconds, 0.0, m_duration));
}

void AudioMediaPlayer::setVolume(double volume)
{
    m_volume = std::clamp(volume, 0.0, 1.0);
    if (m_engine)
        m_engine->setVolume(static_cast<float>(m_volume));
}

void AudioMediaPlayer::onEvent(const media::Engine::Event& event)
{
    if (event.kind == media::Engine::EventKind::Output) {
        m_soundOutputFailure = QString::fromStdString(event.outputFailure);
        emit soundOutputChanged();
        return;
    }
    if (event.generation != m_generation)
        return; // a file that has been replaced or stopped since
    if (event.kind == media::Engine::EventKind::Opened) {
        if (m_opening)
            return onOpened(event.lengthSeconds);
        m_duration = event.lengthSeconds; // stopped while it opened: no answer, but Play may start it
        return;
    }
    if (event.kind == media::Engine::EventKind::NextWanted)
        return onNextWanted();
    if (event.joined && !(m_next && m_next->generation == event.nextGeneration)) {
        // Joined to a file a late change has replaced since (it came too late, or its file is still being
        // opened): it is not the one to play.
        m_next.reset();
        m_generation = ++m_issued;
        m_engine->stop(m_generation);
    }
    onEnded(event.joined && m_next);
}

void AudioMediaPlayer::onNextWanted()
{
    const int answers = m_nextAnswers;
    emit nextFileWanted();
    // The engine waits for an answer before it ends the stream: no receiver, or one that names nothing, is "none".
    if (m_nextAnswers == answers)
        setNextFileName(QString(), m_rate);
}

void AudioMediaPlayer::onEnded(bool joined)
{
    if (!joined) {
        setPlaying(false);
        emit endOfStream();
        return;
    }
    // The join was heard: the next file is the open file from now on, unless the handler opens another.
    const NextFile next = *m_next;
    m_next.reset();
    m_generation = next.generation;
    m_duration = next.duration;
    m_joinedPath = next.path;
    emit endOfStream();
    if (m_joinedPath && m_generation == next.generation) {
        // The handler did not go on to it (the play ended, or timed play ran out): it stops here.
        m_joinedPath.reset();
        m_generation = ++m_issued;
        m_engine->stop(m_generation);
        setPlaying(false);
    }
}

void AudioMediaPlayer::setPlaying(bool playing)
{
    if (playing == m_playing)
        return;
    m_playing = playing;
    emit stateChanged();
}
