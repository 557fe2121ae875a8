#pragma once

#include "playback/CompletionAction.h"
#include "ui/WidgetLook.h"

class QButtonGroup;
namespace ui {
class TwipsScale;
}

// The "Action On Play Mode Completion" frame: four exclusive options and the FORCE box, which
// stays disabled. The choice is read when play is over. UI thread only.
class CompletionActionPanel : public look::NavyFrame {
    Q_OBJECT
public:
    CompletionActionPanel(const ui::TwipsScale& scale, QWidget* parent);

    // "Stop Playing" when, unusually, no option is selected.
    CompletionAction action() const;
    // Selects the option as a click of the user would, so actionChosen is emitted.
    void chooseAction(CompletionAction action);

signals:
    // The user clicked an option (also the one already selected).
    void actionChosen(CompletionAction action);

private:
    QButtonGroup* m_options = nullptr;
};
