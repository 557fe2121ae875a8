#pragma once

#include "app/SettingsFile.h"
#include "app/SettingsStore.h"
#include "tracklist/TrackLoading.h"

#include <QObject>
#include <QString>

class TrackListModel;
class MainWindow;

// The settings file and the last-list file as the main window uses them: reads the settings into
// the window's controls, writes them from the controls, and keeps the track list and the caption
// from one run to the next. Also holds albumFolder, the one setting no control shows.
// UI thread only.
class SettingsWiring : public QObject {
    Q_OBJECT
public:
    SettingsWiring(MainWindow& window, TrackListModel& trackList, SettingsStore store, QObject* parent = nullptr);

    // Reads the settings file and applies each setting to its control, raising the controls' usual
    // notifications; no settings write happens until the whole file has been applied. A missing
    // file or line leaves the controls as they are.
    void applySettings();
    // Rewrites the whole settings file from the controls (skipped while the file is being applied).
    void SaveSettings();
    // Rewrites the last-list file: the window's caption, then every entry's text.
    void SaveLastList();
    // Fills the track list and the caption from the last-list file; lengths are read only under
    // "Allow track time reads" and for fewer than 60 tracks. Playback does not start.
    void restoreLastList(const LengthReader& readLength);

    // The settings as the controls and albumFolder hold them now.
    settingsfile::Values currentValues() const;

    QString albumFolder() const { return m_albumFolder; }
    void setAlbumFolder(const QString& folder) { m_albumFolder = folder; }
    SettingsStore& store() { return m_store; }

private:
    // The table's events whose handlers only store the settings.
    void connectSaveEvents();
    void apply(const settingsfile::Read& read);

    MainWindow& m_window;
    TrackListModel& m_trackList;
    SettingsStore m_store;
    QString m_albumFolder;
};
