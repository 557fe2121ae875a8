/*
 * Turns the player's position and length into the remaining time, the gauge value and the gauge
 * colour. A tick sets the text and the value; the colour is worked out separately when a gauge
 * change is reported, from a position and length read afresh.
 */
#include "playback/ProgressDisplay.h"

#include "platform/MediaPlayer.h"
#include "lengths/TimeFormat.h"
#include "playback/PlaybackState.h"
#include "playback/PlaybackView.h"

#include <algorithm>
#include <cmath>

std::optional<QColor> gaugeColour(int gaugeValue, int intensity, int hue, double position, double duration)
{
    const double half = std::floor(duration / 2);
    if (!(half > 0))
        return std::nullopt;
    // With a 200 s track and intensity 200, t is 100 at 50 s, giving red 200 and green 100; at 150
    // s t is 300, giving red 100 and green 200.
    const double t = std::floor(position / half * intensity);
    const auto component = [](double v) { return static_cast<int>(std::clamp(v, 0.0, 255.0)); };
    if (gaugeValue < 50)
        return QColor(component(intensity), component(t), component(hue));
    return QColor(component(2.0 * intensity - t), component(intensity), component(hue));
}

ProgressDisplay::ProgressDisplay(MediaPlayer& player, PlaybackView& view, const PlaybackState& state)
    : m_player(player), m_view(view), m_state(state)
{
}

void ProgressDisplay::tick()
{
    const double duration = m_player.duration();
    if (duration == 0 || m_state.playOver)
        return;
    const double position = m_player.currentPosition();
    m_view.setRemainingText(formatTrackTime(duration - position));
    const double percent = std::floor(position / duration * 100);
    // A position past the length would give more than 100.
    m_view.setGaugeValue(static_cast<int>(std::clamp(percent, 0.0, 100.0)));
}

void ProgressDisplay::gaugeValueChanged(int value)
{
    if (const auto colour =
            gaugeColour(value, m_view.intensity(), m_view.hue(), m_player.currentPosition(), m_player.duration()))
        m_view.setGaugeColour(*colour);
}
