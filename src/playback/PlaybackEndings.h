#pragma once

// What the end-of-track handling sets off beyond the playback logic: the main window's timed-play timer and
// the shutdown count-down. The main window's playback wiring implements it; tests count the calls.
// UI thread only; neither call blocks.
class PlaybackEndings {
public:
    virtual ~PlaybackEndings() = default;

    // Timed play's end has been acted on: its timer stops until the user starts it again.
    virtual void stopTimedPlayTimer() = 0;
    // The shutdown ending: opens the count-down and returns at once; the count-down runs on its own timer.
    virtual void openShutdownCountdown() = 0;
};
