#pragma once

#include "playback/CompletionAction.h"

#include <QColor>
#include <QString>

// What the playback logic reads from and shows on the main window. The main window's adapter
// implements it over the controls; tests implement it with plain members.
// UI thread only; no call blocks; a control that cannot take a value ignores it.
class PlaybackView {
public:
    virtual ~PlaybackView() = default;

    virtual PlayMode playMode() const = 0;
    virtual CompletionAction completionAction() const = 0;
    // The speed slider, 1..199 per cent of normal speed.
    virtual int speedPercent() const = 0;
    // The progress bar's colour scroll bars, 0..255.
    virtual int intensity() const = 0;
    virtual int hue() const = 0;
    // The selected track entry, 1-based; 0 when none.
    virtual int selectedEntry() const = 0;

    virtual void scrollToEntry(int index) = 0;
    virtual void setTrackLengthText(const QString& text) = 0;
    virtual void setRemainingText(const QString& text) = 0;
    virtual void setStatusText(const QString& text) = 0;
    virtual void setGaugeValue(int value) = 0; // 0..100
    virtual void setGaugeColour(const QColor& colour) = 0;
};
