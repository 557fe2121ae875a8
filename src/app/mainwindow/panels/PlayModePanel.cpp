/*
 * Offers the three play modes as exclusive options, using the row index as button id, object name
 * suffix and PlayMode number alike. Selections by the user and by chooseMode() leave through the
 * same toggle signal.
 */
#include "app/mainwindow/panels/PlayModePanel.h"

#include "ui/Twips.h"
#include "ui/Windows.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <array>

PlayModePanel::PlayModePanel(const ui::TwipsScale& scale, QWidget* parent)
    : look::NavyFrame(QStringLiteral("Play Modes"), parent), m_options(new QButtonGroup(this))
{
    ui::named(this, QStringLiteral("Frame5"), title());
    const std::array<QString, 3> modes{QStringLiteral("Normal"), QStringLiteral("Single File Play"),
                                       QStringLiteral("Random")};
    // The order of the captions must match the values of PlayMode. The rows are 225 twips apart,
    // at 270, 495 and 720.
    for (int i = 0; i < 3; ++i) {
        auto* option = ui::named(new QRadioButton(modes[i], this), QStringLiteral("Option2(%1)").arg(i), modes[i]);
        look::setTextColour(option, look::White);
        option->setGeometry(scale.rect(45, 270 + 225 * i, 1635, 195));
        m_options->addButton(option, i);
    }
    m_options->button(static_cast<int>(PlayMode::Normal))->setChecked(true);
    // The option turned on, whether by a click or a screen reader's press (which toggles it without a
    // click); choosing the option already on changes nothing.
    connect(m_options, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // The button being turned off also reports here and is skipped.
        if (on)
            emit modeChosen(playModeFromIndex(id));
    });
}

PlayMode PlayModePanel::mode() const
{
    // With nothing selected the id passed on is -1.
    return playModeFromIndex(m_options->checkedId());
}

void PlayModePanel::chooseMode(PlayMode mode)
{
    m_options->button(static_cast<int>(mode))->click();
}
