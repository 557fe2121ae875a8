#pragma once

#include <QFrame>

namespace ui {
class TwipsScale;
}

// The transport frame: the Play, Pause and Stop picture buttons and ">>". Emits what the user
// asked for; the playback logic decides what it means. UI thread only.
class TransportPanel : public QFrame {
    Q_OBJECT
public:
    TransportPanel(const ui::TwipsScale& scale, QWidget* parent);

signals:
    void playClicked();
    void pauseClicked();
    void stopClicked();
    // ">>": on to the next track by the play mode.
    void nextClicked();
};
