#pragma once

#include <string_view>

namespace media {

// Which sound outputs the player tries, in order: a PulseAudio server when one answers (PipeWire's pulse
// server too), else SDL (which also reaches ALSA and native PipeWire). The setting (QUORVANE_SOUND_OUTPUT)
// forces one: "pulse" or "sdl"; empty or anything else is the automatic choice.
struct SoundOutputChoice {
    bool tryPulse = true;
    bool trySdl = true;
};

inline SoundOutputChoice soundOutputChoice(std::string_view setting)
{
    if (setting == "pulse")
        return {true, false};
    if (setting == "sdl")
        return {false, true};
    return {};
}

} // namespace media
