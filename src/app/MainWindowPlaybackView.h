#pragma once

#include "playback/PlaybackView.h"

#include <functional>

class MainWindow;

// The playback logic's view of the main window: reads the option groups, the speed slider and the
// colour scroll bars, and writes the labels, the gauge and the status bar. UI thread only.
class MainWindowPlaybackView final : public PlaybackView {
public:
    // openShutdown opens the shutdown count-down window; it must return at once.
    MainWindowPlaybackView(MainWindow& window, std::function<void()> openShutdown);

    int playModeIndex() const override;
    int completionActionIndex() const override;
    int speedValue() const override;
    int intensity() const override;
    int hue() const override;
    int selectedEntry() const override;

    void scrollToEntry(int index) override;
    void setTrackLengthText(const QString& text) override;
    void setRemainingText(const QString& text) override;
    void setStatusText(const QString& text) override;
    void setGaugeValue(int value) override;
    void setGaugeColour(const QColor& colour) override;
    void stopTimedPlayTimer() override;
    void openShutdownCountdown() override;

private:
    MainWindow& m_window;
    std::function<void()> m_openShutdown;
};
