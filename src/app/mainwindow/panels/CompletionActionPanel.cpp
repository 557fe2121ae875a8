/*
 * Builds the four completion options from a table and turns the selected one into a
 * CompletionAction. Each radio button's id in the group is the number of its action, which ties
 * together the table, the signal, the reading in action() and the lookup in chooseAction(). A
 * change on screen and a change from code both travel through the group's toggle signal.
 */
#include "app/mainwindow/panels/CompletionActionPanel.h"

#include "ui/Twips.h"
#include "ui/Windows.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>

CompletionActionPanel::CompletionActionPanel(const ui::TwipsScale& scale, QWidget* parent)
    : look::NavyFrame(QStringLiteral("Action On Play Mode Completion"), parent), m_options(new QButtonGroup(this))
{
    ui::named(this, QStringLiteral("Frame1"), title());
    struct OptionPlace {
        CompletionAction action;
        const char* caption;
        const char* tip;
        int top;
        int width;
        QColor colour;
    };
    // The shutdown options stand below the others, the repeating one above the stopping one.
    const OptionPlace options[] = {
        {CompletionAction::StopPlaying, "Stop Playing", "Stop play back according to the play mode and timed play mode",
         420, 1590, look::White},
        {CompletionAction::RepeatStopOnTimer, "Repeat (STOP on timer)",
         "Repeat but timed play controls will over-ride by stopping play back", 690, 3120, look::White},
        {CompletionAction::ShutdownComputer, "Shutdown Computer",
         "Shutdown on completion of play mode and timeed play settings", 1215, 2085, look::LightRed},
        {CompletionAction::RepeatShutdownOnTimer, "Repeat (SHUTDOWN on timer)",
         "Repeat but timed play control will shutdown computer", 945, 3120, look::LightRed},
    };
    // The table order sets only the order of creation; the id and the object name come from the
    // action, so rows can move without changing either.
    for (const OptionPlace& place : options) {
        const int id = static_cast<int>(place.action);
        const QString caption = QString::fromLatin1(place.caption);
        auto* option = ui::named(new QRadioButton(caption, this), QStringLiteral("Option1(%1)").arg(id), caption);
        option->setToolTip(QString::fromLatin1(place.tip));
        look::setTextColour(option, place.colour);
        option->setGeometry(scale.rect(120, place.top, place.width, 195));
        m_options->addButton(option, id);
    }
    // Selected before the connection below is made, so building the panel emits no actionChosen.
    m_options->button(static_cast<int>(CompletionAction::StopPlaying))->setChecked(true);

    auto* force =
        ui::named(new QCheckBox(QStringLiteral("FORCE"), this), QStringLiteral("Check1"), QStringLiteral("FORCE"));
    look::setTextColour(force, look::Yellow);
    force->setEnabled(false);
    // Shares the row of "Shutdown Computer" and starts where that option ends (120 + 2085 = 2205).
    force->setGeometry(scale.rect(2205, 1215, 1020, 195));

    // The option turned on, whether by a click or a screen reader's press (which toggles it without a
    // click); choosing the option already on changes nothing.
    connect(m_options, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // One change toggles two buttons, the old one off and the new one on; only the second is
        // reported.
        if (on)
            emit actionChosen(completionActionFromIndex(id));
    });
}

CompletionAction CompletionActionPanel::action() const
{
    // checkedId() is -1 when nothing is selected, and the conversion has to cope with that.
    return completionActionFromIndex(m_options->checkedId());
}

void CompletionActionPanel::chooseAction(CompletionAction action)
{
    // The action must be one from the table, as button() returns null for an unknown id. Clicking
    // the option already on toggles nothing and so emits nothing.
    m_options->button(static_cast<int>(action))->click();
}
