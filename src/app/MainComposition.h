#pragma once

#include "platform/BackgroundWork.h"
#include "platform/Clock.h"
#include "platform/HelpOpener.h"
#include "tracklist/EntryAppender.h"
#include "tracklist/TrackListModel.h"
#include "tracklist/opening/OutsideOpen.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <random>

class AlbumWiring;
class AudioMediaPlayer;
class WorkStatus;
class EntryFeeder;
class TrackLengthReader;
class CoverBrowserWiring;
class ListWiring;
class PlaybackWiring;
class MainWindowSettings;
class TimedPlayWiring;
class ShutdownRequest;
class MainWindow;

// The composition root of the main window: it owns the track list, the window and the classes
// that act on the window's controls, and connects them. One instance lives from the main window's
// load to its close (and on while a shutdown count-down it opened is still counting); a main window
// shown again after its close is a new instance. UI thread only.
class MainComposition : public QObject {
    Q_OBJECT
public:
    // random is the program's generator, owned by the application and reseeded whenever the splash
    // loads; programFolder holds the executable and help.htm. shutdown is the power-off request of the
    // shutdown count-down; without one the count-down saves, requests nothing and ends the program.
    // player is the audible player, which the application keeps across main windows: taking one down
    // then never waits for the sound device (a stalled sound server can hold its close for good).
    // Without one the composition plays through a player of its own.
    MainComposition(std::mt19937& random, QString programFolder, ShutdownRequest* shutdown = nullptr,
                    AudioMediaPlayer* player = nullptr, QObject* parent = nullptr);
    ~MainComposition() override;

    MainWindow& window() { return *m_window; }
    TrackListModel& trackList() { return m_trackList; }
    // Transport, end of track, progress, play speed and the shutdown count-down.
    PlaybackWiring& playback() { return *m_playback; }
    // The audible player.
    AudioMediaPlayer& player() { return *m_player; }

    // Test only: the other parts as wired, for tests to drive and read.
    TrackLengthReader& lengthReader() { return *m_lengthReader; }
    const QString& programFolder() const { return m_programFolder; }
    std::mt19937& random() { return m_random; }
    // The settings file and the album folder.
    MainWindowSettings& settings() { return *m_settings; }
    // The list commands, the shared file dialog and the add-folder window.
    ListWiring& lists() { return *m_lists; }
    // Timed play on the system clock.
    TimedPlayWiring& timedPlay() { return *m_timedPlay; }
    // The album folder dialog and the album list window.
    AlbumWiring& albums() { return *m_albums; }
    CoverBrowserWiring& coverBrowser() { return *m_coverBrowser; }

    // The load of the main window, before it is shown: apply the settings, then open what the
    // command line names (see opening::openAtStart) or, with no name, restore the last list (without playing).
    void startUp(const QStringList& commandLineNames);
    // Opens what a later start or the session bus hands over, in order: the first name with something to play
    // decides (a track is appended and played; a list or a folder replaces the list and plays), the others are
    // appended; a name with nothing to play changes nothing, and the status bar says so.
    void openFromOutside(const QStringList& names);
    // Whether a name from outside (or the start-up argument) is still being looked at.
    bool isOpeningFromOutside() const { return m_outsideOpens.isBusy(); }
    // True once the window has gone through its closing path.
    bool isClosed() const { return m_closed; }
    // Whether a window of this composition besides the main window is open (the album list window loaded
    // and hidden is not): the add-folder window, the album windows, the cover browser, the count-down.
    bool hasOtherWindowOpen() const;

    // Rewrite the settings file and the last-list file; called in this order when the window closes
    // and right before the shutdown request.
    void saveSettings();
    void saveLastList();
    // Says in the status bar that the computer was not shut down, and why.
    void showPowerOffRefused(const QString& reason);

signals:
    // About was chosen: the application shows the splash again.
    void aboutRequested();
    // A window of the program asks for the main window to be shown (loaded afresh if it was closed).
    void mainWindowRequested();
    // An album was clicked in the cover browser after this main window had closed: it opens in the main window
    // shown now (loaded afresh).
    void albumChosenWhileClosed(const QString& name);
    // The main window has closed: files written, play stopped. This composition's other windows stay as they
    // are; whether the program ends is the application's decision.
    void closed();
    // The system refused the shutdown request: the program stays, with the main window telling why.
    void powerOffRefused(const QString& reason);
    // EXIT (the button or the menu item) closed the main window, or the shutdown request went out: the
    // program ends now, its closing writes done.
    void endRequested();

private:
    // The list commands as an open from outside uses them.
    opening::Targets outsideTargets();
    // The main window's caption, as shown.
    void showTitle(const QString& title);
    // Fills the track list from the last-list file; playback does not start.
    void restoreLastList();

    void connectMenu();
    void onClosing();

    std::mt19937& m_random;
    QString m_programFolder;
    HelpOpener m_help;
    // The model outlives the window that shows it.
    TrackListModel m_trackList;
    // Reads new entries' lengths off the UI thread; destroyed before the list it fills.
    std::unique_ptr<TrackLengthReader> m_lengthReader;
    // Appends long runs of tracks a chunk at a time; destroyed before the list it fills.
    std::unique_ptr<EntryFeeder> m_entryFeeder;
    // The one way entries go in, through the two above; every command that adds entries is given it.
    EntryAppender m_entries;
    std::unique_ptr<ShutdownRequest> m_noShutdown; // stands in when none was handed in
    ShutdownRequest& m_shutdown;
    // The audible player outlives the window, whose strip works on it.
    std::unique_ptr<AudioMediaPlayer> m_ownPlayer; // when none was handed in
    AudioMediaPlayer* m_player;
    std::unique_ptr<MainWindow> m_window;
    // The title as given, bytes of a list's name that are no UTF-8 kept, for the last list; the window
    // shows it as text.
    QString m_title = QStringLiteral("Quorvane");
    std::unique_ptr<WorkStatus> m_lengthStatus;
    std::unique_ptr<MainWindowSettings> m_settings;
    std::unique_ptr<ListWiring> m_lists;
    std::unique_ptr<PlaybackWiring> m_playback;
    SystemClock m_clock;
    // Acts on the playback controller: declared after it, so it is destroyed first.
    std::unique_ptr<TimedPlayWiring> m_timedPlay;
    std::unique_ptr<CoverBrowserWiring> m_coverBrowser;
    std::unique_ptr<AlbumWiring> m_albums;
    bool m_closed = false;
    bool m_startUpOpenPending = false;
    // Names opened from outside (the command line, a later start, the session bus), looked at off the UI
    // thread in the order given. Last: destroyed first, so no result arrives at a half-taken-down window.
    BackgroundWork m_outsideOpens;
};
