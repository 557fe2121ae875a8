/*
 * Connects the album entries of the main menu to their windows, the album list model and the job
 * that makes album lists. Windows are created on first use and brought to the front after that. A
 * chosen album goes to the opener; a make request goes from the setup window to the job, whose
 * signals drive the progress dialog and end in the list and a summary. m_albumListLoaded decides
 * whether the model must list the folder again, and m_setup holds the folders for the next job.
 */
#include "app/wiring/AlbumWiring.h"

#include "albums/AlbumFolderDialog.h"
#include "albums/AlbumListSummaryWindow.h"
#include "albums/AlbumListWindow.h"
#include "albums/MakeAlbumListsWindow.h"
#include "app/mainwindow/MainMenu.h"
#include "app/settings/MainWindowSettings.h"
#include "platform/FileDialogs.h"
#include "platform/WorkStatus.h"

#include <QProgressDialog>

// The opener asks the menu through a callback, so it gets the current choice whenever it calls.
// The callback holds a reference, so the menu must outlive its use.
AlbumWiring::AlbumWiring(MainMenu& menu, EntryAppender& entries, MainWindowSettings& settings,
                         LengthReader readLength, std::function<void(const QString& title)> setWindowTitle,
                         FileDialogs& dialogs, QObject* parent)
    : QObject(parent), m_settings(settings), m_dialogs(dialogs),
      m_opener(
          entries, std::move(readLength), [&menu] { return menu.allowLengthReads(); }, std::move(setWindowTitle))
{
    connect(&menu, &MainMenu::albumFolderRequested, this, &AlbumWiring::showAlbumFolderDialog);
    connect(&menu, &MainMenu::albumListRequested, this, &AlbumWiring::showAlbumList);
    connect(&menu, &MainMenu::makeAlbumListsRequested, this, &AlbumWiring::makeAlbumLists);
    connect(&m_albumList, &AlbumListModel::listed, this, &AlbumWiring::albumListChanged);
    // A cancelled listing leaves the list to be listed again the next time a window needs it.
    connect(&m_albumList, &AlbumListModel::listingCancelled, this, [this] {
        // Cleared before the signal, so that a slot which leads back to listAlbums() starts a new
        // listing.
        m_albumListLoaded = false;
        emit albumListChanged();
    });
    connect(&m_job, &AlbumListJob::progressed, this,
            [this](quint64, const AlbumListMaker::Progress& progress) { showProgress(progress); });
    connect(&m_job, &AlbumListJob::finished, this,
            [this](quint64, const QString& albumFolder, const AlbumListMaker::Summary& summary) {
                finishAlbumLists(albumFolder, summary);
            });
}

AlbumWiring::~AlbumWiring() = default;

// Null until showAlbumFolderDialog() has made the dialog. The other window getters likewise return
// null while there is no such window.
AlbumFolderDialog* AlbumWiring::albumFolderDialog() const
{
    return m_folderDialog.get();
}

AlbumListWindow* AlbumWiring::albumListWindow() const
{
    return m_listWindow.get();
}

MakeAlbumListsWindow* AlbumWiring::makeAlbumListsWindow() const
{
    return m_makeWindow.get();
}

QProgressDialog* AlbumWiring::albumListProgress() const
{
    return m_progress.get();
}

AlbumListSummaryWindow* AlbumWiring::albumListSummary() const
{
    return m_summary.get();
}

void AlbumWiring::showAlbumFolderDialog()
{
    if (!m_folderDialog) {
        m_folderDialog.reset(new AlbumFolderDialog(m_settings.albumFolder()));
        connect(m_folderDialog.get(), &AlbumFolderDialog::folderChosen, this,
                [this](const QString& folder) {
                    // The choice goes to both holders: the settings, which album opening and
                    // listing read, and the setup, from which the next job starts. An open setup
                    // window is redrawn to match.
                    m_settings.setAlbumFolder(folder);
                    m_setup.setAlbumFolder(folder);
                    if (m_makeWindow)
                        m_makeWindow->showSetup(m_setup);
                });
        ui::centreOnScreen(*m_folderDialog);
    }
    ui::bringToFront(*m_folderDialog);
}

void AlbumWiring::listAlbums()
{
    if (m_albumListLoaded)
        return;
    // Set before the reload, so a cancellation reported from inside that call would still leave
    // the flag false.
    m_albumListLoaded = true;
    m_albumList.reload(m_settings.albumFolder());
}

void AlbumWiring::showAlbumList()
{
    if (!m_listWindow) {
        // Started before the window exists; does nothing when finishAlbumLists() has already
        // loaded the model.
        listAlbums();
        m_listWindow.reset(new AlbumListWindow(&m_albumList));
        connect(m_listWindow.get(), &AlbumListWindow::albumChosen, this, &AlbumWiring::openAlbum);
        // A window opened later lists the folder afresh. A listing under way runs on (the cover
        // browser may wait for it); the next one drops it.
        connect(m_listWindow.get(), &QObject::destroyed, this, [this] { m_albumListLoaded = false; });
        auto* status = new WorkStatus(m_albumList.listing(), m_listWindow->listingBar(), QStringLiteral("albumListing"),
                                      QStringLiteral("LISTING ALBUMS: %1 FOUND"), m_listWindow.get());
        status->hideBarWhenIdle();
    }
    ui::bringToFront(*m_listWindow);
}

void AlbumWiring::openAlbum(const QString& name)
{
    // The current folder, even when the list was made under an earlier one.
    m_opener.openAlbum(m_settings.albumFolder(), name);
}

void AlbumWiring::makeAlbumLists()
{
    // With a job under way its progress dialog comes up in place of the setup window, so a second
    // job cannot be set up beside it.
    if (m_job.isRunning() && m_progress) {
        ui::bringToFront(*m_progress);
        return;
    }
    if (!m_makeWindow) {
        // The music folder carries over from the last use, while the album folder is taken afresh
        // from the settings, where it may have changed since.
        m_setup = AlbumListsSetup(m_setup.musicFolder(), m_settings.albumFolder());
        m_makeWindow.reset(new MakeAlbumListsWindow);
        connect(m_makeWindow.get(), &MakeAlbumListsWindow::changeMusicFolderPressed, this,
                &AlbumWiring::chooseMusicFolder);
        connect(m_makeWindow.get(), &MakeAlbumListsWindow::changeAlbumFolderPressed, this,
                &AlbumWiring::chooseAlbumFolder);
        connect(m_makeWindow.get(), &MakeAlbumListsWindow::makePressed, this, &AlbumWiring::startAlbumLists);
        m_makeWindow->showSetup(m_setup);
        ui::centreOnScreen(*m_makeWindow);
    }
    ui::bringToFront(*m_makeWindow);
}

void AlbumWiring::chooseMusicFolder()
{
    if (const std::optional<QString> folder =
            m_dialogs.folderName(QStringLiteral("Choose Music Folder"), m_setup.musicFolder())) {
        // Kept in m_setup only; unlike the album folder it is not handed to the settings.
        m_setup.setMusicFolder(*folder);
        if (m_makeWindow)
            m_makeWindow->showSetup(m_setup);
    }
}

void AlbumWiring::chooseAlbumFolder()
{
    if (const std::optional<QString> folder =
            m_dialogs.folderName(QStringLiteral("Choose Album Folder"), m_setup.albumFolder())) {
        // The settings receive what the setup returns, not the raw choice.
        m_settings.setAlbumFolder(m_setup.setAlbumFolder(*folder));
        if (m_makeWindow)
            m_makeWindow->showSetup(m_setup);
    }
}

void AlbumWiring::startAlbumLists()
{
    // The press is ignored when the setup is not ready or a job still runs, for instance one that
    // is still stopping after a cancel.
    if (!m_setup.canMake() || m_job.isRunning())
        return;
    // Closed, not deleted: the press that got here comes from it.
    if (m_makeWindow)
        m_makeWindow->close();
    m_job.start(m_setup.musicFolder(), m_setup.albumFolder());
    auto* progress = new QProgressDialog(QStringLiteral("Reading folders..."), QStringLiteral("Cancel"), 0, 0);
    ui::named(progress, QStringLiteral("albumListProgress"), QStringLiteral("Making Album Lists"));
    progress->setWindowTitle(QStringLiteral("Making Album Lists"));
    // Without these two the dialog would reset and hide itself as soon as the value reached the
    // maximum, before the job reported its end.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(0);
    // Cancel, Esc and the close box all land here. The lists written so far stay.
    connect(progress, &QProgressDialog::canceled, this, [this] {
        m_job.cancel();
        // The signal comes from this very dialog, so it is deleted later, once control is back in
        // the event loop.
        if (m_progress)
            m_progress->deleteLater();
        showSummary(new AlbumListSummaryWindow(
            QStringLiteral("Cancelled. The album lists made before that stay in the album folder.")));
    });
    m_progress.reset(progress);
    ui::centreOnScreen(*progress);
    ui::bringToFront(*progress);
}

void AlbumWiring::showProgress(const AlbumListMaker::Progress& progress)
{
    // A progress report can arrive when the dialog is already gone, after a cancel.
    if (!m_progress)
        return;
    // The total is unknown while folders are being read, so the range stays 0 to 0 and the bar
    // shows only that work goes on.
    if (progress.listsToWrite == 0) {
        m_progress->setLabelText(QStringLiteral("Reading folders: %1").arg(progress.foldersRead));
        return;
    }
    m_progress->setLabelText(
        QStringLiteral("Writing album lists: %1 of %2").arg(progress.listsDone).arg(progress.listsToWrite));
    // The range goes first so that the value falls inside it: 12 of 40 lists shows as 30 per cent.
    m_progress->setRange(0, progress.listsToWrite);
    m_progress->setValue(progress.listsDone);
}

void AlbumWiring::finishAlbumLists(const QString& albumFolder, const AlbumListMaker::Summary& summary)
{
    m_progress.reset();
    // The album list shows the new lists, even in a window loaded before.
    m_albumListLoaded = true;
    m_albumList.reload(albumFolder);
    // Each window comes up in an event of its own, so the UI thread answers between them.
    QMetaObject::invokeMethod(this, [this] { showAlbumList(); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        this,
        [this, report = AlbumListReport(summary, albumFolder)] {
            showSummary(new AlbumListSummaryWindow(report));
        },
        Qt::QueuedConnection);
}

// Takes a newly made window and puts it in place of an earlier summary, so reports do not pile up.
void AlbumWiring::showSummary(AlbumListSummaryWindow* window)
{
    m_summary.reset(window);
    ui::centreOnScreen(*window);
    ui::bringToFront(*window);
}
