#pragma once

#include "platform/HelpOpener.h"
#include "tracklist/TrackListModel.h"

#include <QObject>
#include <QString>
#include <memory>
#include <random>

class ListWiring;
class SettingsWiring;
class playfrm;

// The composition root of the main window: it owns the track list, the window and the classes
// that act on the window's controls, and connects them. One instance lives from the main window's
// load to its close; a main window shown again after its close is a new instance. UI thread only.
class MainComposition : public QObject {
    Q_OBJECT
public:
    // random is the program's generator, owned by the application and reseeded whenever the splash
    // loads; programFolder holds the executable and help.htm.
    MainComposition(std::mt19937& random, QString programFolder, QObject* parent = nullptr);
    ~MainComposition() override;

    playfrm& window() { return *m_window; }
    TrackListModel& trackList() { return m_trackList; }
    const QString& programFolder() const { return m_programFolder; }
    std::mt19937& random() { return m_random; }
    // The settings and last-list files, and albumFolder.
    SettingsWiring& settings() { return *m_settings; }
    // The list commands, the shared file dialog and the add-directory window.
    ListWiring& lists() { return *m_lists; }

    // The load of the main window, before it is shown: apply the settings, then open what the
    // command-line argument names or, without one, restore the last list (without playing).
    void startUp(const QString& commandLineArgument);
    // True once the window has gone through its closing path.
    bool isClosed() const { return m_closed; }

    // Rewrite the settings file and the last-list file; called in this order when the window closes.
    void SaveSettings();
    void SaveLastList();

signals:
    // About was chosen: the application shows the splash again.
    void aboutRequested();
    // A window of the program asks for the main window to be shown (loaded afresh if it was closed).
    void mainWindowRequested();

private:
    // Reads the settings file and applies each setting to its control; no settings write meanwhile.
    void applySettings();
    // Opens the file or folder the command line names and starts playing it.
    void openCommandLine(const QString& argument);
    // Fills the track list from the last-list file; playback does not start.
    void restoreLastList();

    void connectTrackList();
    void connectShell();
    void onClosing();

    std::mt19937& m_random;
    QString m_programFolder;
    HelpOpener m_help;
    // The model outlives the window that shows it.
    TrackListModel m_trackList;
    std::unique_ptr<playfrm> m_window;
    std::unique_ptr<SettingsWiring> m_settings;
    std::unique_ptr<ListWiring> m_lists;
    bool m_closed = false;
};
