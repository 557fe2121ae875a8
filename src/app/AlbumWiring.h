#pragma once

#include "albums/AlbumOpener.h"
#include "tracklist/TrackLoading.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class AlbumFolderDialog;
class AlbumListWindow;
class SettingsWiring;
class TrackListModel;
class MainWindow;

// The album folder and album list on the main window's menu: "Set Album Folder..." shows the
// album folder dialog AlbumFolderDialog, "Quick Open Album List..." the album list window AlbumListWindow; both modeless.
// The chosen folder goes to albumFolder in the settings and is written with the next settings
// write. UI thread only.
class AlbumWiring : public QObject {
    Q_OBJECT
public:
    AlbumWiring(MainWindow& window, TrackListModel& trackList, SettingsWiring& settings, LengthReader readLength,
                QObject* parent = nullptr);
    ~AlbumWiring() override;

    // Shows AlbumFolderDialog at albumFolder, or brings an open one to the front.
    void showAlbumFolderDialog();
    // Shows AlbumListWindow (making it first if none is loaded), or brings it to the front.
    void showAlbumList();
    // The album list of AlbumListWindow; loads the window hidden when it is not loaded.
    QStringList albumList();
    // Opens an album of the album folder into the track list.
    void openAlbum(const QString& name);

    // The open windows, if any.
    AlbumFolderDialog* albumFolderDialog() const;
    AlbumListWindow* albumListWindow() const;

private:
    AlbumListWindow& loadAlbumList();

    MainWindow& m_window;
    SettingsWiring& m_settings;
    AlbumOpener m_opener;
    QPointer<AlbumFolderDialog> m_form2;
    QPointer<AlbumListWindow> m_form3;
};
