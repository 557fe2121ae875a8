#pragma once

// What happens when play is over: the index of the selected Option1 button.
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

// Play mode: the index of the selected Option2 button.
enum class PlayMode { Normal = 0, SingleFile = 1, Random = 2 };

constexpr PlayMode playModeFromIndex(int index)
{
    return index >= 0 && index <= 2 ? static_cast<PlayMode>(index) : PlayMode::Normal;
}
