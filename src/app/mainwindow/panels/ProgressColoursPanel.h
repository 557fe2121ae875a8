#pragma once

#include "ui/WidgetLook.h"

class QScrollBar;
namespace ui {
class TwipsScale;
}

// The "Progress Bar" frame: the intensity and hue (0..255) that colour the gauge. UI thread only.
class ProgressColoursPanel : public look::NavyFrame {
    Q_OBJECT
public:
    ProgressColoursPanel(const ui::TwipsScale& scale, QWidget* parent);

    int intensity() const;
    int hue() const;

signals:
    // Either scroll bar moved.
    void coloursChanged();

private:
    QScrollBar* m_intensityBar = nullptr;
    QScrollBar* m_hueBar = nullptr;
};
