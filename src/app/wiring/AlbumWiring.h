#pragma once

#include "albums/AlbumListJob.h"
#include "albums/AlbumListsSetup.h"
#include "albums/AlbumListModel.h"
#include "albums/AlbumOpener.h"
#include "tracklist/TrackLoading.h"
#include "ui/Windows.h"

#include <QObject>
#include <QStringList>
#include <functional>

class AlbumFolderDialog;
class AlbumListReport;
class AlbumListSummaryWindow;
class AlbumListWindow;
class FileDialogs;
class MainMenu;
class MainWindowSettings;
class MakeAlbumListsWindow;
class QProgressDialog;

// The album folder and album list on the main window's menu: "Set Album Folder..." shows the
// album folder dialog, "Quick Open Album List..." the album list window; both modeless. The
// chosen folder goes to the settings and is written with the next settings write. "Make Album
// Lists..." shows the music folder and the album folder it would use, each to be changed there (an
// album folder chosen there is the album folder from then on); its Make writes an album list per album
// found in the music folder into the album folder shown, off the UI thread, with a progress window that
// can cancel; then it shows the album list and a summary. UI thread only.
class AlbumWiring : public QObject {
    Q_OBJECT
public:
    AlbumWiring(MainMenu& menu, EntryAppender& entries, MainWindowSettings& settings, LengthReader readLength,
                std::function<void(const QString& title)> setWindowTitle, FileDialogs& dialogs,
                QObject* parent = nullptr);
    ~AlbumWiring() override;

    // Shows the album folder dialog at the album folder, or brings an open one to the front.
    void showAlbumFolderDialog();
    // Shows the album list window (making it first if none is loaded), or brings it to the front. A
    // new window shows at once; its list fills when the album folder has been listed.
    void showAlbumList();
    // Lists the album folder off the UI thread unless the album list is listed or being listed since
    // the last album list window closed (or a listing was cancelled); albumListChanged() follows.
    void listAlbums();
    // The album list the window shows, as the album folder held it when it was listed; empty while
    // it is being listed.
    QStringList albumList() const { return m_albumList.albums(); }
    // The album list with its listing: what the album windows show and report progress of.
    AlbumListModel& albumListModel() { return m_albumList; }
    // Opens an album of the album folder into the track list.
    void openAlbum(const QString& name);
    // Shows the Make Album Lists window (or brings it to the front); while lists are made, their progress.
    void makeAlbumLists();

    // The open windows, if any.
    AlbumFolderDialog* albumFolderDialog() const;
    AlbumListWindow* albumListWindow() const;
    MakeAlbumListsWindow* makeAlbumListsWindow() const;
    QProgressDialog* albumListProgress() const;
    AlbumListSummaryWindow* albumListSummary() const;
    const AlbumListJob& albumListJob() const { return m_job; }

signals:
    // A listing of the album folder came in, or was cancelled (the list is then empty).
    void albumListChanged();

private:
    void chooseMusicFolder();
    void chooseAlbumFolder();
    void startAlbumLists();
    void showProgress(const AlbumListMaker::Progress& progress);
    void finishAlbumLists(const QString& albumFolder, const AlbumListMaker::Summary& summary);
    void showSummary(AlbumListSummaryWindow* window);

    MainWindowSettings& m_settings;
    FileDialogs& m_dialogs;
    AlbumOpener m_opener;
    AlbumListModel m_albumList;
    // Listed or being listed since the album list window last closed.
    bool m_albumListLoaded = false;
    // The album windows act on this main window's list and settings, so they end with it.
    ui::OwnedWindow<AlbumFolderDialog> m_folderDialog;
    ui::OwnedWindow<AlbumListWindow> m_listWindow;
    // The folders Make Album Lists shows; the music folder is kept for the session.
    AlbumListsSetup m_setup{{}, {}};
    ui::OwnedWindow<MakeAlbumListsWindow> m_makeWindow;
    ui::OwnedWindow<QProgressDialog> m_progress;
    ui::OwnedWindow<AlbumListSummaryWindow> m_summary;
    // After the windows: destroyed first, it stops a run before anything it reports to goes.
    AlbumListJob m_job;
};
