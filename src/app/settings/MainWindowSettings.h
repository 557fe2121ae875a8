#pragma once

#include "app/settings/SettingsFile.h"
#include "app/settings/SettingsStore.h"

#include <QObject>
#include <QString>

class CompletionActionPanel;
class MainMenu;
class PlayModePanel;
class PlaySpeedPanel;
class ProgressColoursPanel;
class TimedPlayPanel;
class TrackListView;

// The one home of the stored settings: the eleven values of the settings file, read into the
// main window's panels at load and written from them by every event that stores them. Also
// holds the album folder, the one setting no control shows. UI thread only.
class MainWindowSettings : public QObject {
    Q_OBJECT
public:
    // The controls that show a stored value or whose use rewrites the file.
    struct Controls {
        CompletionActionPanel& completionAction;
        PlayModePanel& playMode;
        TimedPlayPanel& timedPlay;
        PlaySpeedPanel& playSpeed;
        ProgressColoursPanel& progressColours;
        TrackListView& trackList;
        MainMenu& menu;
    };

    MainWindowSettings(Controls controls, SettingsStore store, QObject* parent = nullptr);

    // Reads the settings file and applies each setting to its control, raising the controls' usual
    // notifications; no settings write happens until the whole file has been applied. A missing
    // file or line leaves the controls as they are.
    void applySettings();
    // Rewrites the whole settings file from the controls (skipped while the file is being applied).
    void saveSettings();

    // The settings as the controls and the album folder hold them now.
    settingsfile::Values currentValues() const;

    QString albumFolder() const { return m_albumFolder; }
    // Stored only: the file gets it with the next settings write.
    void setAlbumFolder(const QString& folder) { m_albumFolder = folder; }
    SettingsStore& store() { return m_store; }

private:
    void connectSaveEvents();
    void apply(const settingsfile::Read& read);

    Controls m_controls;
    SettingsStore m_store;
    QString m_albumFolder;
};
