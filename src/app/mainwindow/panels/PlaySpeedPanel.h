#pragma once

#include "ui/WidgetLook.h"

class QLabel;
class QSlider;
namespace ui {
class TwipsScale;
}

// The "Play Speed" frame: the speed slider in per cent of normal, its figure, and Reset.
// The slider tracks the thumb, so its value is final when the mouse button comes up.
// UI thread only.
class PlaySpeedPanel : public look::NavyFrame {
    Q_OBJECT
public:
    PlaySpeedPanel(const ui::TwipsScale& scale, QWidget* parent);

    int speed() const;
    // Moves the slider (clamped to its range); speedChanged follows when the value changes.
    void setSpeed(int percent);
    void setSpeedFigure(const QString& text);

signals:
    // The user drags the thumb.
    void speedMoved(int percent);
    // The value changed, by the user or by setSpeed.
    void speedChanged(int percent);
    // A mouse button came up over the slider, whether or not the thumb moved.
    void speedReleased(int percent);
    void resetClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSlider* m_speedSlider = nullptr;
    QLabel* m_speedFigure = nullptr;
};
