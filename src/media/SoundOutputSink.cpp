/*
 * Forwards playback calls to the sink held in m_sink; with none held, audio calls do nothing or
 * report zero frames. Only open() replaces that sink: when it is missing or does not open, the
 * finder is asked for another, which is then opened in turn. m_volume outlives the sinks, so a
 * replacement starts at the volume last set.
 */
#include "media/SoundOutputSink.h"

namespace media {

namespace {
std::string joined(const std::string& first, const std::string& second)
{
    // Equal reasons are told once: "a" and "a" give "a", "a" and "b" give "a and b".
    if (first.empty() || first == second)
        return second;
    return second.empty() ? first : first + " and " + second;
}
} // namespace

SoundOutputSink::SoundOutputSink(std::unique_ptr<AudioSink> found, std::string why, Finder find)
    : m_sink(std::move(found)), m_failure(std::move(why)), m_find(std::move(find))
{
}

bool SoundOutputSink::open(const AudioFormat& format)
{
    if (m_sink && m_sink->open(format)) {
        m_failure.clear();
        return true;
    }
    if (m_sink)
        m_failure = m_sink->openFailure();
    // The output that was found does not open: whatever answers now may be another (a server started since).
    m_sink.reset();
    std::string why;
    std::unique_ptr<AudioSink> found = m_find ? m_find(why) : nullptr;
    if (!found) {
        // Without a new reason the earlier one stays.
        if (!why.empty())
            m_failure = why;
        return false;
    }
    found->setVolume(m_volume);
    const bool opened = found->open(format);
    m_failure = opened ? std::string() : joined(why, found->openFailure());
    // Kept even if it did not open, so the next open() tries it before searching again.
    m_sink = std::move(found);
    return opened;
}

void SoundOutputSink::close()
{
    if (m_sink)
        m_sink->close();
}

std::size_t SoundOutputSink::write(std::span<const float> frames)
{
    return m_sink ? m_sink->write(frames) : 0;
}

void SoundOutputSink::pause(bool paused)
{
    if (m_sink)
        m_sink->pause(paused);
}

void SoundOutputSink::drain()
{
    if (m_sink)
        m_sink->drain();
}

void SoundOutputSink::setVolume(float volume)
{
    m_volume = volume;
    if (m_sink)
        m_sink->setVolume(volume);
}

} // namespace media
