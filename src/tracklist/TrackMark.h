#pragma once

#include <QString>

// State mark of a track entry, shown as its icon.
enum TrackMark { MarkNone = 0, MarkPaused = 1, MarkPlaying = 2, MarkPlayed = 3 };

// The mark as words for assistive technology ("" for none).
QString markDescription(TrackMark mark);
