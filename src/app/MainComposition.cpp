#include "app/MainComposition.h"

#include "app/AlbumWiring.h"
#include "app/CommandLineOpen.h"
#include "app/CoverBrowserWiring.h"
#include "app/ListWiring.h"
#include "app/PlaybackWiring.h"
#include "app/SettingsWiring.h"
#include "app/TimedPlayWiring.h"
#include "app/MainWindow.h"
#include "platform/QtFileDialogs.h"
#include "platform/ShutdownRequest.h"
#include "platform/media/AudioMediaPlayer.h"
#include "platform/media/MediaStrip.h"
#include "platform/media/TrackLength.h"
#include "tracklist/TrackListView.h"

#include <QAction>
#include <QCoreApplication>
#include <QTimer>

namespace {
// For a composition built without the real request: the count-down still ends the program.
class NoShutdownRequest final : public ShutdownRequest {
public:
    void requestPowerOff() override {}
};
} // namespace

MainComposition::MainComposition(std::mt19937& random, QString programFolder, ShutdownRequest* shutdown,
                                 QObject* parent)
    : QObject(parent), m_random(random), m_programFolder(std::move(programFolder)), m_help(m_programFolder),
      m_noShutdown(shutdown ? nullptr : std::make_unique<NoShutdownRequest>()),
      m_shutdown(shutdown ? *shutdown : *m_noShutdown), m_player(std::make_unique<AudioMediaPlayer>())
{
    m_window = std::make_unique<MainWindow>(new MediaStrip(*m_player));
    m_window->ListView1->setTrackList(&m_trackList);
    m_settings = std::make_unique<SettingsWiring>(*m_window, m_trackList,
                                                  SettingsStore(SettingsStore::chooseFolder(m_programFolder)));
    m_lists = std::make_unique<ListWiring>(*m_window, m_trackList, std::make_unique<QtFileDialogs>(m_window.get()),
                                           &ReadTrackLength);
    // The shutdown request ends the program at once: no window closes, so nothing is written.
    m_playback = std::make_unique<PlaybackWiring>(*m_window, m_trackList, *m_player, m_random, m_shutdown,
                                                  PlaybackWiring::Hooks{[this] { SaveSettings(); },
                                                                        [this] { emit mainWindowRequested(); },
                                                                        [] { QCoreApplication::exit(0); }});
    m_timedPlay = std::make_unique<TimedPlayWiring>(*m_window, m_clock, m_playback->controller());
    m_coverBrowser = std::make_unique<CoverBrowserWiring>(*m_window, m_trackList, *m_settings, &ReadTrackLength,
                                                          [this] { emit mainWindowRequested(); });
    m_albums = std::make_unique<AlbumWiring>(*m_window, m_trackList, *m_settings, &ReadTrackLength);
    m_coverBrowser->setAlbumListSource([this] { return m_albums->albumList(); });

    connectTrackList();
    connectShell();
}

MainComposition::~MainComposition() = default;

// ---- Start-up -----------------------------------------------------------------------------------

void MainComposition::startUp(const QString& commandLineArgument)
{
    applySettings();
    if (!commandLineArgument.isEmpty())
        openCommandLine(commandLineArgument);
    else
        restoreLastList();
    m_window->Timer2->start();
}

void MainComposition::applySettings()
{
    m_settings->applySettings();
}

void MainComposition::openCommandLine(const QString& argument)
{
    ListWiring& lists = *m_lists;
    commandline::open(argument, {[&lists](const QString& name) { lists.listCommands().loadList(name); },
                                 [&lists](const QString& name) { lists.addTracks().addFile(name); },
                                 [&lists](const QString& name) { lists.m3uImport().importList(name); },
                                 [&lists](const QString& folder, const QStringList& names) {
                                     lists.addTracks().addFolderFiles(folder, names);
                                 },
                                 // The same Play as the Play picture's.
                                 [this] { m_playback->controller().play(); }});
}

void MainComposition::restoreLastList()
{
    m_settings->restoreLastList(&ReadTrackLength);
}

// ---- Closing ------------------------------------------------------------------------------------

void MainComposition::SaveSettings()
{
    // A handler may run while the window is still being put together, before the settings exist.
    if (m_settings)
        m_settings->SaveSettings();
}

void MainComposition::SaveLastList()
{
    m_settings->SaveLastList();
}

void MainComposition::onClosing()
{
    SaveSettings();
    SaveLastList();
    m_window->Timer1->stop();
    m_window->Timer2->stop();
    m_closed = true;
}

// ---- Wiring -------------------------------------------------------------------------------------

void MainComposition::connectTrackList()
{
    MainWindow& w = *m_window;
    // The pop-up's items act on the selected entry only; with none selected setMark ignores index 0.
    connect(w.mnureset, &QAction::triggered, this,
            [this] { m_trackList.setMark(m_window->ListView1->selectedIndex(), MarkNone); });
    connect(w.mnuplay, &QAction::triggered, this,
            [this] { m_trackList.setMark(m_window->ListView1->selectedIndex(), MarkPlayed); });
}

void MainComposition::connectShell()
{
    MainWindow& w = *m_window;
    connect(&w, &MainWindow::closing, this, &MainComposition::onClosing);
    connect(w.mnuhelpindex, &QAction::triggered, this, [this] { m_help.open(); });
    connect(w.mnuabout, &QAction::triggered, this, &MainComposition::aboutRequested);
}
