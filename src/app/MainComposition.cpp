#include "app/MainComposition.h"

#include "app/ListWiring.h"
#include "app/SettingsWiring.h"
#include "app/playfrm.h"
#include "platform/QtFileDialogs.h"
#include "platform/media/TrackLength.h"
#include "tracklist/TrackListView.h"

#include <QAction>
#include <QTimer>

MainComposition::MainComposition(std::mt19937& random, QString programFolder, QObject* parent)
    : QObject(parent), m_random(random), m_programFolder(std::move(programFolder)), m_help(m_programFolder)
{
    // The media strip: a plain placeholder until the media component provides its own.
    auto* strip = new QWidget;
    m_window = std::make_unique<playfrm>(strip);
    m_window->ListView1->setTrackList(&m_trackList);
    m_settings = std::make_unique<SettingsWiring>(*m_window, m_trackList,
                                                  SettingsStore(SettingsStore::chooseFolder(m_programFolder)));
    m_lists = std::make_unique<ListWiring>(*m_window, m_trackList, std::make_unique<QtFileDialogs>(m_window.get()),
                                           &ReadTrackLength);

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
    Q_UNUSED(argument);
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
    playfrm& w = *m_window;
    // The pop-up's items act on the selected entry only; with none selected setMark ignores index 0.
    connect(w.mnureset, &QAction::triggered, this,
            [this] { m_trackList.setMark(m_window->ListView1->selectedIndex(), MarkNone); });
    connect(w.mnuplay, &QAction::triggered, this,
            [this] { m_trackList.setMark(m_window->ListView1->selectedIndex(), MarkPlayed); });
}

void MainComposition::connectShell()
{
    playfrm& w = *m_window;
    connect(&w, &playfrm::closing, this, &MainComposition::onClosing);
    connect(w.mnuhelpindex, &QAction::triggered, this, [this] { m_help.open(); });
    connect(w.mnuabout, &QAction::triggered, this, &MainComposition::aboutRequested);
}
