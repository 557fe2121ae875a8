#include "app/MainComposition.h"

#include "albums/AlbumFolderDialog.h"
#include "albums/AlbumListWindow.h"
#include "albums/CoverBrowserWindow.h"
#include "app/mainwindow/MainMenu.h"
#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowParts.h"
#include "app/mainwindow/panels/TrackTimePanel.h"
#include "app/settings/MainWindowSettings.h"
#include "app/wiring/AlbumWiring.h"
#include "app/wiring/CoverBrowserWiring.h"
#include "app/wiring/LengthReadingStatus.h"
#include "app/wiring/ListWiring.h"
#include "app/wiring/PlaybackWiring.h"
#include "app/wiring/TimedPlayWiring.h"
#include "app/wiring/TrackListDrops.h"
#include "files/FileNames.h"
#include "platform/QtFileDialogs.h"
#include "platform/ShutdownRequest.h"
#include "media/AudioMediaPlayer.h"
#include "media/MediaStrip.h"
#include "lengths/TrackLength.h"
#include "playback/PlaybackController.h"
#include "timedplay/ShutdownCountdownWindow.h"
#include "tracklist/AddFolderWindow.h"
#include "tracklist/EntryFeeder.h"
#include "tracklist/ListLoader.h"
#include "tracklist/TrackLengthReader.h"
#include "tracklist/TrackListView.h"
#include "tracklist/listfiles/LastListFile.h"
#include "tracklist/opening/Probe.h"

#include <QPointer>
#include <algorithm>
#include <QStatusBar>
#include <QTimer>
#include <utility>

namespace {
// For a composition built without the real request: the count-down still saves and ends the program.
class NoShutdownRequest final : public ShutdownRequest {
public:
    void requestPowerOff() override {}
};
} // namespace

MainComposition::MainComposition(std::mt19937& random, QString programFolder, ShutdownRequest* shutdown,
                                 AudioMediaPlayer* player, QObject* parent)
    : QObject(parent), m_random(random), m_programFolder(std::move(programFolder)), m_help(m_programFolder),
      m_lengthReader(std::make_unique<TrackLengthReader>(m_trackList)),
      m_entryFeeder(std::make_unique<EntryFeeder>(m_trackList, m_lengthReader.get())),
      m_entries(m_trackList, m_lengthReader.get(), m_entryFeeder.get()),
      m_noShutdown(shutdown ? nullptr : std::make_unique<NoShutdownRequest>()),
      m_shutdown(shutdown ? *shutdown : *m_noShutdown),
      m_ownPlayer(player ? nullptr : std::make_unique<AudioMediaPlayer>()),
      m_player(player ? player : m_ownPlayer.get())
{
    // The volume of the last run, before the strip shows it.
    if (const std::optional<double> volume = SettingsStore(SettingsStore::chooseFolders(m_programFolder)).readVolume())
        m_player->setVolume(*volume);
    m_window = std::make_unique<MainWindow>(new MediaStrip(*m_player));
    MainWindow& w = *m_window;
    w.trackListView().setTrackList(&m_trackList);
    m_lengthStatus = makeLengthReadingStatus(*m_lengthReader, *w.statusBar());
    const auto setWindowTitle = [this](const QString& title) { showTitle(title); };
    const auto showMainWindow = [this] { emit mainWindowRequested(); };

    m_settings = std::make_unique<MainWindowSettings>(settingsControls(w),
                                                      SettingsStore(SettingsStore::chooseFolders(m_programFolder)));
    m_lists = std::make_unique<ListWiring>(
        w.listButtons(), w.menu(), m_entries, std::make_unique<QtFileDialogs>(m_window.get()), &readTrackLength,
        ListWiring::Hooks{
            setWindowTitle, [this] { m_window->trackTime().clearTimeRemaining(); },
            [this](const QString& line) { m_window->statusBar()->showMessage(m_playback->controller().noted(line)); },
            [this](BackgroundWork& listing) {
                // Goes with the listing's window.
                new WorkStatus(listing, *m_window->statusBar(), QStringLiteral("addFolder"),
                               QStringLiteral("LISTING FOLDER: %1 FILES FOUND"), &listing);
            }});
    TrackListDrops* drops = TrackListDrops::install(w.trackListView(), *m_lists);
    new WorkStatus(drops->work(), *w.statusBar(), QStringLiteral("drop"),
                   QStringLiteral("LISTING DROPPED FOLDERS: %1 FILES FOUND"), drops);
    new WorkStatus(m_outsideOpens, *w.statusBar(), QStringLiteral("open"), QStringLiteral("LISTING FOLDER"), this);
    // The start-up argument's listing cancelled by the user: the start goes on as one without an argument.
    connect(&m_outsideOpens, &BackgroundWork::cancelled, this, [this] {
        if (std::exchange(m_startUpOpenPending, false))
            restoreLastList();
    });
    // After the shutdown request the program ends at once, without closing the main window: its
    // closing writes run right before the request instead.
    m_playback = std::make_unique<PlaybackWiring>(
        playbackControls(w), m_trackList, *m_player, m_random, m_shutdown,
        PlaybackWiring::Hooks{showMainWindow, [this] { emit endRequested(); },
                              [this] {
                                  saveSettings();
                                  saveLastList();
                              },
                              [this](const QString& reason) { emit powerOffRefused(reason); }});
    m_timedPlay =
        std::make_unique<TimedPlayWiring>(w.timedPlay(), w.timedPlayTimer(), m_clock, m_playback->controller());
    m_coverBrowser = std::make_unique<CoverBrowserWiring>(w.menu(), m_entries, *m_settings, &readTrackLength,
                                                          CoverBrowserWiring::Hooks{setWindowTitle, showMainWindow, [this](const QString& name) {
                                                              if (m_closed)
                                                                  emit albumChosenWhileClosed(name);
                                                              return m_closed;
                                                          }});
    m_albums = std::make_unique<AlbumWiring>(w.menu(), m_entries, *m_settings, &readTrackLength, setWindowTitle,
                                             m_lists->dialogs());
    m_coverBrowser->setAlbumList(m_albums->albumListModel(), [this] { m_albums->listAlbums(); });
    connect(m_albums.get(), &AlbumWiring::albumListChanged, m_coverBrowser.get(), &CoverBrowserWiring::albumListChanged);

    connectMenu();
    connect(&w, &MainWindow::closing, this, &MainComposition::onClosing);
}

MainComposition::~MainComposition() = default;

// ---- Start-up -----------------------------------------------------------------------------------

namespace {

// Looks at each name in turn, off the UI thread.
QList<opening::Looked> probeAll(const QStringList& names, const LengthReader& readLength)
{
    QList<opening::Looked> looked;
    for (const QString& name : names)
        looked.append({name, opening::probe(name, readLength)});
    return looked;
}

} // namespace

void MainComposition::startUp(const QStringList& commandLineNames)
{
    m_settings->store().removeLeftovers();
    m_settings->applySettings();
    if (!commandLineNames.isEmpty()) {
        // The names are looked at off the UI thread (a folder of thousands of files); the window is up meanwhile.
        m_startUpOpenPending = true;
        m_outsideOpens.run<QList<opening::Looked>>(
            [commandLineNames, readLength = m_lists->lengthReader()](const BackgroundWork::Job&) {
                return probeAll(commandLineNames, readLength);
            },
            [this](const QList<opening::Looked>& looked) {
                m_startUpOpenPending = false;
                opening::openAtStart(looked, outsideTargets(), [this] { restoreLastList(); });
            });
    } else {
        restoreLastList();
    }
    m_window->progressTimer().start();
}

opening::Targets MainComposition::outsideTargets()
{
    // The same Play as the Play button's.
    return m_lists->openingTargets([this] { m_playback->controller().play(); });
}

void MainComposition::openFromOutside(const QStringList& names)
{
    PlaybackController& controller = m_playback->controller();
    const auto startAfresh = [this, &controller] {
        // Stop resets the gauge and the marks as the button does; the fresh state then drops the guard Stop
        // leaves for the next track end, which would otherwise swallow the end of the first track.
        controller.stop();
        controller.resetState();
        m_trackList.clear();
        showTitle(QStringLiteral("Quorvane"));
    };
    const auto playLastEntry = [this, &controller] {
        // The track just given waits behind a long run still going in: the last entry must be it.
        m_entries.finishNow();
        controller.changeTrack(m_trackList.count());
    };
    // Looked at off the UI thread, so the caller (a D-Bus call) is answered at once; opens handed over one
    // after another are carried out in that order.
    m_outsideOpens.run<QList<opening::Looked>>(
        [names, readLength = m_lists->lengthReader()](const BackgroundWork::Job&) {
            return probeAll(names, readLength);
        },
        [this, startAfresh, playLastEntry](const QList<opening::Looked>& looked) {
            opening::openInRunningPlayer(looked, outsideTargets(), {startAfresh, playLastEntry});
        });
}

void MainComposition::showTitle(const QString& title)
{
    // A caption may hold a list's file name; its bytes that are no text show as such.
    m_title = title;
    m_window->setWindowTitle(filenames::displayed(title));
}

void MainComposition::restoreLastList()
{
    ListLoader loader(m_entries, &readTrackLength, [this](const QString& title) { showTitle(title); });
    loader.restoreLastList(m_settings->store().lastListPath(), m_window->menu().allowLengthReads());
}

// ---- Closing ------------------------------------------------------------------------------------

void MainComposition::saveSettings()
{
    m_settings->saveSettings();
    m_settings->store().writeVolume(m_player->volume());
}

void MainComposition::saveLastList()
{
    // Closed before the start-up argument was looked at: the last list has not been replaced, so it stays.
    if (m_startUpOpenPending)
        return;
    m_entries.finishNow();
    QStringList entries;
    entries.reserve(m_trackList.count());
    for (int i = 1; i <= m_trackList.count(); ++i)
        entries.append(m_trackList.entryText(i));
    m_settings->store().writeLastList(lastlist::write(m_title, entries));
}

bool MainComposition::hasOtherWindowOpen() const
{
    const QList<QWidget*> windows{m_lists->addFolderWindow(), m_albums->albumFolderDialog(),
                                  m_albums->albumListWindow(), m_coverBrowser->browser(), m_playback->shutdownWindow()};
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* w) { return w && w->isVisible(); });
}

void MainComposition::showPowerOffRefused(const QString& reason)
{
    m_playback->showPowerOffRefused(reason);
}

void MainComposition::onClosing()
{
    // Play ends with the window, first, so the sound stops at the click.
    m_player->stop();
    saveSettings();
    saveLastList();
    m_startUpOpenPending = false;
    m_outsideOpens.cancel();
    m_lengthReader->cancel();
    m_window->timedPlayTimer().stop();
    m_window->progressTimer().stop();
    m_closed = true;
    emit closed();
}

// ---- Wiring -------------------------------------------------------------------------------------

void MainComposition::connectMenu()
{
    MainMenu& menu = m_window->menu();
    // The pop-up's items act on the selected entry only; with none selected setMark ignores index 0.
    connect(&menu, &MainMenu::markUnplayedRequested, this,
            [this] { m_trackList.setMark(m_window->trackListView().selectedIndex(), MarkNone); });
    connect(&menu, &MainMenu::markPlayedRequested, this,
            [this] { m_trackList.setMark(m_window->trackListView().selectedIndex(), MarkPlayed); });
    connect(&menu, &MainMenu::helpRequested, this, [this] {
        // The answer may come after this main window has gone.
        const QPointer<MainComposition> self(this);
        m_help.open([self](const QString& why) {
            if (self)
                self->m_window->statusBar()->showMessage(
                    QStringLiteral("HELP NOT OPENED: %1 (%2)").arg(filenames::displayed(self->m_help.helpPath()), why));
        });
    });
    connect(&menu, &MainMenu::aboutRequested, this, &MainComposition::aboutRequested);
    connect(m_window.get(), &MainWindow::exitRequested, this, [this] {
        m_window->close();
        emit endRequested();
    });
}
