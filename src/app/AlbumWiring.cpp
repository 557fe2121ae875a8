/*
 * Answers the two album menu items by creating a dialog or window on first use and bringing it to
 * the front after that. The dialog starts from the album folder in the settings and writes a newly
 * chosen one back there. The list window and albumList() share one album list, which is loaded
 * when first needed and marked for reloading once a list window is destroyed.
 */
#include "app/AlbumWiring.h"

#include "albums/AlbumFolderDialog.h"
#include "albums/AlbumListWindow.h"
#include "app/MainMenu.h"
#include "app/MainWindowSettings.h"

AlbumWiring::AlbumWiring(MainMenu& menu, TrackListModel& trackList, MainWindowSettings& settings,
                         LengthReader readLength, std::function<void(const QString& title)> setWindowTitle,
                         QObject* parent)
    : QObject(parent), m_settings(settings),
      m_opener(
          trackList, std::move(readLength), [&menu] { return menu.allowLengthReads(); }, std::move(setWindowTitle))
{
    connect(&menu, &MainMenu::albumFolderRequested, this, &AlbumWiring::showAlbumFolderDialog);
    connect(&menu, &MainMenu::albumListRequested, this, &AlbumWiring::showAlbumList);
}

AlbumWiring::~AlbumWiring() = default;

AlbumFolderDialog* AlbumWiring::albumFolderDialog() const
{
    return m_folderDialog.get();
}

AlbumListWindow* AlbumWiring::albumListWindow() const
{
    return m_listWindow.get();
}

void AlbumWiring::showAlbumFolderDialog()
{
    if (!m_folderDialog) {
        // The dialog is given the folder set at this moment; one that already exists is only
        // brought forward.
        m_folderDialog.reset(new AlbumFolderDialog(m_settings.albumFolder()));
        connect(m_folderDialog.get(), &AlbumFolderDialog::folderChosen, this,
                [this](const QString& folder) { m_settings.setAlbumFolder(folder); });
        ui::centreOnScreen(*m_folderDialog);
    }
    ui::bringToFront(*m_folderDialog);
}

void AlbumWiring::loadAlbumList()
{
    // The flag decides, not the list's content, so a folder without albums is not listed again on
    // each call.
    if (!m_albumListLoaded) {
        m_albumList.reload(m_settings.albumFolder());
        m_albumListLoaded = true;
    }
}

void AlbumWiring::showAlbumList()
{
    if (!m_listWindow) {
        // Loaded before the window is built on it. A list that albumList() has already loaded is
        // shown as it is, without another listing.
        loadAlbumList();
        m_listWindow.reset(new AlbumListWindow(&m_albumList));
        connect(m_listWindow.get(), &AlbumListWindow::albumChosen, this, &AlbumWiring::openAlbum);
        // A window opened later lists the folder afresh.
        connect(m_listWindow.get(), &QObject::destroyed, this, [this] { m_albumListLoaded = false; });
    }
    ui::bringToFront(*m_listWindow);
}

QStringList AlbumWiring::albumList()
{
    loadAlbumList();
    return m_albumList.albums();
}

void AlbumWiring::openAlbum(const QString& name)
{
    // The current folder, even when the list was made under an earlier one.
    m_opener.openAlbum(m_settings.albumFolder(), name);
}
