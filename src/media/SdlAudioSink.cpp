// Threads: the decoding thread makes every call; SDL's audio thread calls callback(). Audio crosses in the SPSC
// ring buffer, the rest in atomics; the ring and the format are set by open() before the device starts and stay
// while it runs.
#include "media/SdlAudioSink.h"

#include "lengths/MediaLog.h"
#include "media/ThreadPriority.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <chrono>

namespace media {

namespace {
std::int64_t steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

struct SdlAudioSink::Subsystem {
    Subsystem() = default;
    ~Subsystem() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
};

struct SdlAudioSink::Device {
    SDL_AudioDeviceID id = 0;
    ~Device()
    {
        if (id != 0)
            SDL_CloseAudioDevice(id);
    }
};

SdlAudioSink::SdlAudioSink()
{
    // SDL must not take over SIGINT/SIGTERM from the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL is the fallback where no pulse server answers: on a PipeWire desktop without one, its own PipeWire driver
    // comes before ALSA (SDL's order puts it after). A user's SDL_AUDIODRIVER still decides.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio,pipewire,alsa,sndio,dsp");
    // The stream carries the program's name and role, as the PulseAudio output's does (its icon on PipeWire comes
    // from PIPEWIRE_PROPS, which the program sets before any thread starts).
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Quorvane");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Music");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "music");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        m_subsystem = std::make_unique<Subsystem>();
    } else {
        qCDebug(lcMedia, "no sound output: %s", SDL_GetError());
        m_failure = "no sound device";
    }
}

SdlAudioSink::~SdlAudioSink()
{
    close();
}

void SdlAudioSink::close()
{
    m_device.reset();
    m_ring.reset();
    m_format = {};
    m_paused.store(true);
    m_silentPeriods.store(2);
}

AudioFormat SdlAudioSink::preferredFormat() const
{
    AudioFormat format{44100, 2};
    SDL_AudioSpec device{};
    if (m_subsystem && SDL_GetDefaultAudioInfo(nullptr, &device, 0) == 0 && device.freq >= 8000 &&
        device.freq <= 384000)
        format.sampleRate = device.freq;
    return format;
}

// SDL marks a device it lost (a sound server that died, a card unplugged) as stopped.
bool SdlAudioSink::lost() const
{
    return m_device && SDL_GetAudioDeviceStatus(m_device->id) == SDL_AUDIO_STOPPED;
}

bool SdlAudioSink::open(const AudioFormat& format)
{
    if (!m_subsystem)
        return false;
    if (m_device && format == m_format) {
        pause(true);
        flush();
        return true;
    }
    close();
    m_failure = "the device refused " + formatWords(format);
    if (format.sampleRate <= 0 || format.channels <= 0)
        return false;
    const auto framesIn = [&](std::chrono::milliseconds t) {
        return static_cast<std::size_t>(static_cast<std::int64_t>(format.sampleRate) * t.count() / 1000);
    };
    SDL_AudioSpec want{};
    want.freq = format.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(format.channels);
    want.samples = static_cast<Uint16>(std::clamp<std::size_t>(std::bit_floor(framesIn(kPeriod)), 256, 32768));
    m_targetFrames = framesIn(kRing);
    want.callback = &SdlAudioSink::callback;
    want.userdata = this;
    // The ring must exist before the device can call back into it.
    m_ring = std::make_unique<SpscRingBuffer<float>>(m_targetFrames * format.channels);
    m_format = format;
    m_silentPeriods.store(2);
    m_paused.store(true);
    auto device = std::make_unique<Device>();
    SDL_AudioSpec have{};
    device->id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0); // SDL converts to what the device takes
    if (device->id == 0) {
        qCDebug(lcMedia, "sound device refused %d Hz, %d channels: %s", format.sampleRate, format.channels,
                SDL_GetError());
        // SDL tells a missing device from a refused format only by its count of devices.
        if (SDL_GetNumAudioDevices(0) <= 0)
            m_failure = "no sound device";
        close();
        return false;
    }
    m_device = std::move(device);
    m_failure.clear();
    return true;
}

void SdlAudioSink::callback(void* self, std::uint8_t* stream, int len) noexcept
{
    auto* sink = static_cast<SdlAudioSink*>(self);
    std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(len) / sizeof(float));
    const std::size_t got = sink->m_ring->read(out);
    const float volume = sink->m_volume.load(std::memory_order_relaxed);
    if (volume != 1.0f)
        std::for_each(out.begin(), out.begin() + got, [volume](float& s) { s *= volume; });
    std::fill(out.begin() + got, out.end(), 0.0f);
    sink->m_lastTime.store(steadyNanoseconds(), std::memory_order_relaxed);
    sink->m_lastFrames.store(got / sink->m_format.channels, std::memory_order_relaxed);
    if (got > 0)
        sink->m_silentPeriods.store(0, std::memory_order_relaxed);
    else if (sink->m_silentPeriods.load(std::memory_order_relaxed) < 2)
        sink->m_silentPeriods.fetch_add(1, std::memory_order_relaxed);
}

std::size_t SdlAudioSink::write(std::span<const float> frames)
{
    if (!m_device)
        return 0;
    const std::size_t ch = m_format.channels;
    const std::size_t room = m_ring->writeAvailable() / ch;
    const std::size_t n = std::min(frames.size() / ch, room);
    m_ring->write(frames.first(n * ch));
    return n;
}

// The part of the last period not yet played, told from the time since the callback handed it over, so the
// position moves smoothly. Until two silent periods have passed, at least one frame counts as still playing:
// the end is declared only after the device has played out.
std::size_t SdlAudioSink::inDevice() const
{
    if (m_silentPeriods.load(std::memory_order_relaxed) >= 2)
        return 0;
    if (m_paused.load(std::memory_order_relaxed))
        return std::max<std::size_t>(1, m_pausedInDevice.load(std::memory_order_relaxed));
    const double elapsed = static_cast<double>(steadyNanoseconds() - m_lastTime.load(std::memory_order_relaxed)) * 1e-9;
    const double played = std::max(0.0, elapsed) * m_format.sampleRate;
    const std::size_t last = m_lastFrames.load(std::memory_order_relaxed);
    const std::size_t left = played >= static_cast<double>(last) ? 0 : last - static_cast<std::size_t>(played);
    return std::max<std::size_t>(1, left);
}

std::size_t SdlAudioSink::queuedFrames() const
{
    if (!m_ring)
        return 0;
    return m_ring->readAvailable() / m_format.channels + inDevice();
}

void SdlAudioSink::pause(bool paused)
{
    if (!m_device || paused == m_paused.load())
        return;
    if (paused) {
        m_pausedInDevice.store(inDevice());
        m_paused.store(true);
    } else {
        // The rest of the period plays on from now.
        const std::size_t last = m_lastFrames.load();
        const std::size_t left = std::min(last, m_pausedInDevice.load());
        const auto played = static_cast<std::int64_t>(static_cast<double>(last - left) * 1e9 / m_format.sampleRate);
        m_lastTime.store(steadyNanoseconds() - played);
        m_paused.store(false);
    }
    SDL_PauseAudioDevice(m_device->id, paused ? 1 : 0);
    if (!paused && !m_feederRaised) {
        // Once, after the first sound has started, so that asking RealtimeKit over the bus never delays it: the
        // decoding thread makes every call, and the level stays with the thread.
        m_feederRaised = true;
        ThreadPriority().raiseCurrentThread(kFeederNice);
    }
}

std::size_t SdlAudioSink::unflushableFrames() const
{
    return m_ring ? inDevice() : 0;
}

std::size_t SdlAudioSink::flush()
{
    if (!m_device)
        return 0;
    // The callback cannot run while the device is locked, so the ring may be emptied from this side.
    // What the device already holds still plays and is still counted.
    SDL_LockAudioDevice(m_device->id);
    const std::size_t dropped = m_ring->readAvailable() / m_format.channels;
    m_ring->reset();
    SDL_UnlockAudioDevice(m_device->id);
    return dropped;
}

} // namespace media
