#pragma once

#include <QColor>
#include <optional>

class MediaPlayer;
class PlaybackView;
struct PlaybackState;

// The bar colour for a gauge value: red through yellow to green as the track advances, scaled by
// the intensity (0..255) with the hue as blue. Components are clamped to 0..255, since the whole-second
// half length lets them overshoot by a few units near the half and the end.
// No colour when the half length is 0 (nothing open, or a track shorter than 2 s): keep the old one.
std::optional<QColor> gaugeColour(int gaugeValue, int intensity, int hue, double position, double duration);

// The remaining time and the gauge, refreshed from the player once a second; at rest from the stop or
// shutdown ending until the next track start. UI thread only.
class ProgressDisplay {
public:
    ProgressDisplay(MediaPlayer& player, PlaybackView& view, const PlaybackState& state);

    // The progress timer's tick.
    void tick();
    // The gauge's value changed, by the tick or by anyone else.
    void gaugeValueChanged(int value);

private:
    MediaPlayer& m_player;
    PlaybackView& m_view;
    const PlaybackState& m_state;
};
