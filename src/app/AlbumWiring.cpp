#include "app/AlbumWiring.h"

#include "albums/AlbumFolderDialog.h"
#include "albums/AlbumListWindow.h"
#include "ui/Windows.h"
#include "app/SettingsWiring.h"
#include "app/MainWindow.h"

#include <QAction>

AlbumWiring::AlbumWiring(MainWindow& window, TrackListModel& trackList, SettingsWiring& settings, LengthReader readLength,
                         QObject* parent)
    : QObject(parent), m_window(window), m_settings(settings),
      m_opener(
          trackList, std::move(readLength), [this] { return m_window.mnuttr->isChecked(); },
          [this](const QString& title) { m_window.setWindowTitle(title); })
{
    connect(window.mnuselectalbumfolder, &QAction::triggered, this, &AlbumWiring::showAlbumFolderDialog);
    connect(window.mnuquick, &QAction::triggered, this, &AlbumWiring::showAlbumList);
}

AlbumWiring::~AlbumWiring()
{
    // The album windows act on this main window's list and settings, so they end with it; a hidden
    // album list must not outlive it either.
    delete m_form2.data();
    delete m_form3.data();
}

AlbumFolderDialog* AlbumWiring::albumFolderDialog() const
{
    return m_form2;
}

AlbumListWindow* AlbumWiring::albumListWindow() const
{
    return m_form3;
}

void AlbumWiring::showAlbumFolderDialog()
{
    if (!m_form2) {
        m_form2 = new AlbumFolderDialog(m_settings.albumFolder());
        // Stored only: the settings file gets it with the next settings write.
        connect(m_form2, &AlbumFolderDialog::folderChosen, this,
                [this](const QString& folder) { m_settings.setAlbumFolder(folder); });
        ui::centreOnScreen(*m_form2);
    }
    m_form2->show();
    m_form2->raise();
    m_form2->activateWindow();
}

AlbumListWindow& AlbumWiring::loadAlbumList()
{
    if (!m_form3) {
        m_form3 = new AlbumListWindow(m_settings.albumFolder());
        connect(m_form3, &AlbumListWindow::albumChosen, this, &AlbumWiring::openAlbum);
    }
    return *m_form3;
}

void AlbumWiring::showAlbumList()
{
    AlbumListWindow& list = loadAlbumList();
    list.show();
    list.raise();
    list.activateWindow();
}

QStringList AlbumWiring::albumList()
{
    return loadAlbumList().albums();
}

void AlbumWiring::openAlbum(const QString& name)
{
    // The current folder, even when the list was made under an earlier one.
    m_opener.openAlbum(m_settings.albumFolder(), name);
}
