#include "app/SettingsWiring.h"

#include "app/LastListFile.h"
#include "app/MainWindow.h"
#include "tracklist/TrackListModel.h"
#include "tracklist/TrackListView.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <algorithm>
#include <cmath>

namespace {

template <size_t N> int selectedIndex(const std::array<QRadioButton*, N>& group)
{
    for (size_t i = 0; i < N; ++i)
        if (group[i]->isChecked())
            return static_cast<int>(i);
    return 0; // the group always has one selected; a line is written all the same
}

// As a click of the user would: the button's notifications run, then it is the selected one.
template <size_t N> void select(const std::array<QRadioButton*, N>& group, std::optional<int> index)
{
    if (index && *index >= 0 && *index < static_cast<int>(N))
        group[static_cast<size_t>(*index)]->click();
}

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

SettingsWiring::SettingsWiring(MainWindow& window, TrackListModel& trackList, SettingsStore store, QObject* parent)
    : QObject(parent), m_window(window), m_trackList(trackList), m_store(std::move(store))
{
    connectSaveEvents();
}

void SettingsWiring::connectSaveEvents()
{
    // Timed play: each of these handlers ends by storing the settings (the box states matter for
    // "Wait for track to end" only; "Play for max time" and "Finish at latest" are not stored).
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(m_window.Check2), static_cast<QAbstractButton*>(m_window.Check3),
          static_cast<QAbstractButton*>(m_window.Check4), static_cast<QAbstractButton*>(m_window.Command1)})
        connect(button, &QAbstractButton::clicked, this, &SettingsWiring::SaveSettings);
}

settingsfile::Values SettingsWiring::currentValues() const
{
    settingsfile::Values values;
    values.albumFolder = m_albumFolder;
    values.completionAction = selectedIndex(m_window.Option1);
    values.playMode = selectedIndex(m_window.Option2);
    for (size_t i = 0; i < values.timeBoxes.size(); ++i)
        values.timeBoxes[i] = m_window.Text2[i]->text();
    values.waitForTrackEnd = checkValue(m_window.Check4->checkState());
    values.fontSize = m_window.ListView1->fontSize();
    values.playSpeed = m_window.Slider2->value();
    values.allowTrackTimeReads = m_window.mnuttr->isChecked();
    return values;
}

void SettingsWiring::SaveSettings()
{
    if (m_store.settingsWritesHeld())
        return;
    m_store.writeSettings(settingsfile::write(currentValues()));
}

void SettingsWiring::applySettings()
{
    const SettingsStore::WriteHold hold(m_store);
    const std::optional<QByteArray> bytes = m_store.readSettings();
    if (!bytes)
        return;
    apply(settingsfile::read(*bytes));
}

void SettingsWiring::apply(const settingsfile::Read& read)
{
    // In the file's order, each setting as soon as it is known.
    if (read.albumFolder)
        m_albumFolder = *read.albumFolder;
    select(m_window.Option1, read.completionAction);
    select(m_window.Option2, read.playMode);
    for (size_t i = 0; i < read.timeBoxes.size(); ++i)
        if (read.timeBoxes[i])
            m_window.Text2[i]->setText(*read.timeBoxes[i]);
    if (read.waitForTrackEnd) {
        const Qt::CheckState state = checkState(*read.waitForTrackEnd);
        QCheckBox* box = m_window.Check4;
        // Between checked and unchecked a click gives the user's notifications; grey has no click.
        if (state != box->checkState()) {
            if (state != Qt::PartiallyChecked && box->checkState() != Qt::PartiallyChecked)
                box->click();
            else
                box->setCheckState(state);
        }
    }
    if (read.fontSize)
        m_window.ListView1->setFontSize(*read.fontSize);
    if (read.playSpeed) {
        QSlider* slider = m_window.Slider2;
        const double speed =
            std::clamp(*read.playSpeed, static_cast<double>(slider->minimum()), static_cast<double>(slider->maximum()));
        slider->setValue(static_cast<int>(speed));
    }
    if (read.allowTrackTimeReads)
        m_window.mnuttr->setChecked(*read.allowTrackTimeReads);
}

void SettingsWiring::SaveLastList()
{
    QStringList entries;
    entries.reserve(m_trackList.count());
    for (int i = 1; i <= m_trackList.count(); ++i)
        entries.append(m_trackList.entryText(i));
    m_store.writeLastList(lastlist::write(m_window.windowTitle(), entries));
}

void SettingsWiring::restoreLastList(const LengthReader& readLength)
{
    const std::optional<QString> caption =
        lastlist::restoreFromFile(m_store.lastListPath(), m_trackList, m_window.mnuttr->isChecked(), readLength);
    if (caption)
        m_window.setWindowTitle(*caption);
}
