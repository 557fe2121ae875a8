#pragma once

// What happens when play is over; the value is the option's place in its group and in the settings file.
enum class CompletionAction { StopPlaying = 0, RepeatStopOnTimer = 1, ShutdownComputer = 2, RepeatShutdownOnTimer = 3 };

// An index outside 0..3 (no option selected) counts as "Stop Playing", the design default.
constexpr CompletionAction completionActionFromIndex(int index)
{
    return index >= 0 && index <= 3 ? static_cast<CompletionAction>(index) : CompletionAction::StopPlaying;
}

constexpr bool isRepeat(CompletionAction action)
{
    return action == CompletionAction::RepeatStopOnTimer || action == CompletionAction::RepeatShutdownOnTimer;
}

// Play mode; the value is the option's place in its group and in the settings file.
enum class PlayMode { Normal = 0, SingleFile = 1, Random = 2 };

constexpr PlayMode playModeFromIndex(int index)
{
    return index >= 0 && index <= 2 ? static_cast<PlayMode>(index) : PlayMode::Normal;
}
