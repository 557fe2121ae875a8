#pragma once

#include "albums/AlbumOpener.h"
#include "albums/CoverLoader.h"
#include "ui/Windows.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class AlbumListModel;
class CoverBrowserWindow;
class MainMenu;
class MainWindowSettings;

// "Quick Open With Covers...": shows the cover browser, modeless, and opens the albums clicked in
// it into the track list. The browser shows at once; while the album list is being listed its cells
// wait, and a listing that lasts shows its progress over the grid's foot, with Cancel. Closing the browser asks for the main window to be shown. The browser
// outlives a closed main window but not this wiring. The covers it decoded stay in memory for the
// next browser, and go to the desktop's thumbnail cache. UI thread only.
class CoverBrowserWiring : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(const QString& title)> setWindowTitle;
        std::function<void()> showMainWindow;
        // Takes an album clicked in the browser instead of this wiring's track list (true) or leaves it to it
        // (false, and when unset): a browser outliving its main window opens albums in the one loaded afresh.
        std::function<bool(const QString& name)> openAlbumElsewhere = {};
    };

    CoverBrowserWiring(MainMenu& menu, EntryAppender& entries, MainWindowSettings& settings, LengthReader readLength,
                       Hooks hooks, QObject* parent = nullptr);
    ~CoverBrowserWiring() override;

    // Shows a new browser at position 0, or only brings an open one to the front.
    void showBrowser();
    // The open browser, if any.
    CoverBrowserWindow* browser() const;

    // The album list the browser shows, and what lists it (off the UI thread) when a browser opens and
    // it is not listed. Without one, the browser shows no albums.
    void setAlbumList(AlbumListModel& albums, std::function<void()> listAlbums);
    // The album list was listed anew, or its listing cancelled: a browser waiting for it loads, a
    // loaded one fills its page again (its scroll range stays as it was set at its load).
    void albumListChanged();

private:
    void loadBrowser();

    MainWindowSettings& m_settings;
    AlbumOpener m_opener;
    std::function<void()> m_showMainWindow;
    std::function<bool(const QString& name)> m_openAlbumElsewhere;
    QPointer<AlbumListModel> m_albums;
    std::function<void()> m_listAlbums;
    // The open browser had its load: the list was in when it opened, or has come in since.
    bool m_browserLoaded = false;
    // Before the browser, which holds on to it.
    CoverLoader m_covers;
    // Its clicks would open albums into a track list that is gone.
    ui::OwnedWindow<CoverBrowserWindow> m_browser;
};
