#include "app/settings/MainWindowSettings.h"

#include "app/mainwindow/MainMenu.h"
#include "app/mainwindow/panels/CompletionActionPanel.h"
#include "app/mainwindow/panels/PlayModePanel.h"
#include "app/mainwindow/panels/PlaySpeedPanel.h"
#include "app/mainwindow/panels/ProgressColoursPanel.h"
#include "app/mainwindow/panels/TimedPlayPanel.h"
#include "playback/PlaySpeed.h"
#include "tracklist/TrackListView.h"

#include <algorithm>

namespace {

using Field = TimedPlayPanel::Field;
constexpr std::array<Field, 4> kTimeBoxes{Field::FinishHours, Field::FinishMinutes, Field::CountDownMinutes,
                                          Field::CountDownHours};

// A check box's value as the settings file counts it: 0 unchecked, 1 checked, 2 grey.
int checkValue(Qt::CheckState state)
{
    switch (state) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    }
    return 0;
}

Qt::CheckState checkState(int value)
{
    return value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

} // namespace

MainWindowSettings::MainWindowSettings(Controls controls, SettingsStore store, QObject* parent)
    : QObject(parent), m_controls(controls), m_store(std::move(store))
{
    connectSaveEvents();
}

void MainWindowSettings::connectSaveEvents()
{
    const auto save = [this] { saveSettings(); };
    // The option groups are read when play is over; a click only stores the choice.
    connect(&m_controls.completionAction, &CompletionActionPanel::actionChosen, this, save);
    connect(&m_controls.playMode, &PlayModePanel::modeChosen, this, save);
    // Timed play: "Play for max time" and "Finish at latest" are not stored, yet their clicks
    // rewrite the file like the stored "Wait for track to end" and "R".
    connect(&m_controls.timedPlay, &TimedPlayPanel::countDownClicked, this, save);
    connect(&m_controls.timedPlay, &TimedPlayPanel::finishClicked, this, save);
    connect(&m_controls.timedPlay, &TimedPlayPanel::waitForTrackEndClicked, this, save);
    connect(&m_controls.timedPlay, &TimedPlayPanel::restartClicked, this, save);
    connect(&m_controls.playSpeed, &PlaySpeedPanel::speedChanged, this, save);
    connect(&m_controls.playSpeed, &PlaySpeedPanel::resetClicked, this, save);
    // The colour scroll bars are not stored, yet each move rewrites the file.
    connect(&m_controls.progressColours, &ProgressColoursPanel::coloursChanged, this, save);
}

settingsfile::Values MainWindowSettings::currentValues() const
{
    settingsfile::Values values;
    values.albumFolder = m_albumFolder;
    values.completionAction = static_cast<int>(m_controls.completionAction.action());
    values.playMode = static_cast<int>(m_controls.playMode.mode());
    for (size_t i = 0; i < kTimeBoxes.size(); ++i)
        values.timeBoxes[i] = m_controls.timedPlay.fieldText(kTimeBoxes[i]);
    values.waitForTrackEnd = checkValue(m_controls.timedPlay.waitForTrackEndState());
    values.fontSize = m_controls.trackList.fontSize();
    values.playSpeed = m_controls.playSpeed.speed();
    values.allowTrackTimeReads = m_controls.menu.allowLengthReads();
    return values;
}

void MainWindowSettings::saveSettings()
{
    if (m_store.settingsWritesHeld())
        return;
    m_store.writeSettings(settingsfile::write(currentValues()));
}

void MainWindowSettings::applySettings()
{
    const SettingsStore::WriteHold hold(m_store);
    const std::optional<QByteArray> bytes = m_store.readSettings();
    if (!bytes)
        return;
    apply(settingsfile::read(*bytes));
}

void MainWindowSettings::apply(const settingsfile::Read& read)
{
    // In the file's order, each setting as soon as it is known; the reader has checked the ranges.
    if (read.albumFolder)
        m_albumFolder = *read.albumFolder;
    if (read.completionAction)
        m_controls.completionAction.chooseAction(completionActionFromIndex(*read.completionAction));
    if (read.playMode)
        m_controls.playMode.chooseMode(playModeFromIndex(*read.playMode));
    for (size_t i = 0; i < kTimeBoxes.size(); ++i)
        if (read.timeBoxes[i])
            m_controls.timedPlay.setFieldText(kTimeBoxes[i], *read.timeBoxes[i]);
    if (read.waitForTrackEnd)
        m_controls.timedPlay.setWaitForTrackEndState(checkState(*read.waitForTrackEnd));
    if (read.fontSize)
        m_controls.trackList.setFontSize(*read.fontSize);
    if (read.playSpeed) {
        const double speed =
            std::clamp(*read.playSpeed, static_cast<double>(kMinSpeedPercent), static_cast<double>(kMaxSpeedPercent));
        m_controls.playSpeed.setSpeed(static_cast<int>(speed));
    }
    if (read.allowTrackTimeReads)
        m_controls.menu.setAllowLengthReads(*read.allowTrackTimeReads);
}
