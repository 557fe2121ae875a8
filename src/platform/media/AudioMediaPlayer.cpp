// Threads: the UI thread runs every function here; Engine's decoding thread only calls the event handler,
// which posts one queued call back to this object.
#include "platform/media/AudioMediaPlayer.h"

#include "platform/media/ClockSink.h"
#include "platform/media/Decoder.h"
#include "platform/media/Engine.h"
#include "platform/media/PaceClock.h"
#include "platform/media/SdlAudioSink.h"

#include <QFile>

#include <algorithm>

AudioMediaPlayer::AudioMediaPlayer(QObject* parent) : AudioMediaPlayer(Options{}, parent) {}

AudioMediaPlayer::AudioMediaPlayer(const Options& options, QObject* parent) : MediaPlayer(parent), m_options(options) {}

AudioMediaPlayer::~AudioMediaPlayer() = default;

// Builds the sinks and the engine at the first call that needs them, then returns the same engine.
// Settings made earlier wait in members and are applied here.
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
    if (m_options.soundDevice) {
        m_device = std::make_unique<media::SdlAudioSink>();
        // Without a usable device m_device stays null, and the engine plays into m_silent, so
        // positions and the end of the file still come.
        if (!m_device->available())
            m_device.reset();
        else
            m_device->setVolume(static_cast<float>(m_volume));
    }
    m_engine =
        std::make_unique<media::Engine>(m_device.get(), *m_silent, *clock, [this](const media::Engine::Event& e) {
            // Copied out because the queued call runs after the handler has returned, when the
            // event may be gone.
            const std::uint64_t generation = e.generation;
            QMetaObject::invokeMethod(
                this, [this, generation] { onEnded(generation); }, Qt::QueuedConnection);
        });
    m_engine->setRate(m_rate);
    // Opened without playing; the play() or seek() that brought the engine about sends its own
    // command next.
    if (m_waiting)
        m_engine->open(std::move(m_waiting), m_generation, false);
    return *m_engine;
}

void AudioMediaPlayer::setFileName(const QString& path)
{
    // Raised before anything else, so an end already queued for the previous file fails the test
    // in onEnded().
    ++m_generation;
    auto decoder = media::openDecoder(QFile::encodeName(path).toStdString());
    // 441000 frames at 44100 Hz give 10.0 seconds. A file that does not open gives 0.0, which
    // turns play() and seek() into no-ops.
    m_duration = decoder ? static_cast<double>(decoder->lengthFrames()) / decoder->format().sampleRate : 0.0;
    const bool start = m_options.autoPlay && decoder;
    // Must come before engine(), which would otherwise open the previous waiting file first.
    m_waiting.reset();
    // An existing engine is told even when the decoder is null, so that it closes the old file.
    if (m_engine || start)
        engine().open(std::move(decoder), m_generation, start);
    else
        m_waiting = std::move(decoder);
    setPlaying(start);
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
    if (m_duration <= 0.0)
        return;
    engine().play(m_generation);
    setPlaying(true);
}

void AudioMediaPlayer::pause()
{
    if (!m_engine)
        return;
    m_engine->pause(m_generation);
    setPlaying(false);
}

void AudioMediaPlayer::stop()
{
    ++m_generation; // whatever end was on its way belongs to the run that is stopped
    // The waiting file is kept, and engine() later opens it under the generation raised above.
    if (!m_engine)
        return;
    m_engine->stop(m_generation);
    setPlaying(false);
}

void AudioMediaPlayer::seek(double seconds)
{
    if (m_duration <= 0.0)
        return;
    // With a 180-second file, 200 becomes 180 and -5 becomes 0.
    engine().seek(std::clamp(seconds, 0.0, m_duration), m_generation);
}

void AudioMediaPlayer::setVolume(double volume)
{
    // Kept even without a device, since engine() passes it on when it makes one.
    m_volume = std::clamp(volume, 0.0, 1.0);
    if (m_device)
        m_device->setVolume(static_cast<float>(m_volume));
}

void AudioMediaPlayer::onEnded(std::uint64_t generation)
{
    if (generation != m_generation)
        return; // a file that has been replaced or stopped since
    setPlaying(false);
    emit endOfStream();
}

void AudioMediaPlayer::setPlaying(bool playing)
{
    // Signals real changes only: replacing a playing file with one that starts by itself emits
    // nothing.
    if (playing == m_playing)
        return;
    m_playing = playing;
    emit stateChanged();
}
