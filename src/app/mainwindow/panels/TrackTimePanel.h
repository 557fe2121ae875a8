#pragma once

#include <QFrame>

class QLabel;
namespace ui {
class TwipsScale;
}

// The sunken box at the top right: the current track's length and the time it has left.
// A view only: the playback logic sets both texts. UI thread only.
class TrackTimePanel : public QFrame {
    Q_OBJECT
public:
    TrackTimePanel(const ui::TwipsScale& scale, QWidget* parent);

    void setTrackLengthText(const QString& text);
    void setTimeRemainingText(const QString& text);
    // Empties the time-left figure (a new list has no current track yet).
    void clearTimeRemaining();

private:
    QLabel* m_trackLengthLabel = nullptr;
    QLabel* m_timeRemainingLabel = nullptr;
};
