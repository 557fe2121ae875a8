#pragma once

#include "playback/CompletionAction.h"
#include "ui/WidgetLook.h"

class QButtonGroup;
namespace ui {
class TwipsScale;
}

// The "Play Modes" frame: Normal, Single File Play or Random, read whenever a track ends.
// UI thread only.
class PlayModePanel : public look::NavyFrame {
    Q_OBJECT
public:
    PlayModePanel(const ui::TwipsScale& scale, QWidget* parent);

    // Normal when, unusually, no option is selected.
    PlayMode mode() const;
    // Selects the option as a click of the user would, so modeChosen is emitted.
    void chooseMode(PlayMode mode);

signals:
    // The user clicked an option (also the one already selected).
    void modeChosen(PlayMode mode);

private:
    QButtonGroup* m_options = nullptr;
};
