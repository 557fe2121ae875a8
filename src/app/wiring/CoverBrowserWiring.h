#pragma once

#include "albums/AlbumOpener.h"
#include "albums/CoverLoader.h"
#include "ui/Windows.h"

#include <QObject>
#include <QStringList>
#include <functional>

class CoverBrowserWindow;
class MainMenu;
class MainWindowSettings;
class TrackListModel;

// "Quick Open With Covers...": shows the cover browser, modeless, and opens the albums clicked in
// it into the track list. Closing the browser asks for the main window to be shown. The browser
// outlives a closed main window but not this wiring. The covers it decoded stay in memory for the
// next browser, and go to the desktop's thumbnail cache. UI thread only.
class CoverBrowserWiring : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(const QString& title)> setWindowTitle;
        std::function<void()> showMainWindow;
    };

    CoverBrowserWiring(MainMenu& menu, TrackListModel& trackList, MainWindowSettings& settings, LengthReader readLength,
                       Hooks hooks, QObject* parent = nullptr);
    ~CoverBrowserWiring() override;

    // Shows a new browser at position 0, or only brings an open one to the front.
    void showBrowser();
    // The open browser, if any.
    CoverBrowserWindow* browser() const;

    // Where the browser reads the album list. Without one, the list is read from the album folder
    // when a browser loads and kept for as long as it stays open.
    void setAlbumListSource(std::function<QStringList()> albums) { m_albumListSource = std::move(albums); }

private:
    MainWindowSettings& m_settings;
    AlbumOpener m_opener;
    std::function<void()> m_showMainWindow;
    std::function<QStringList()> m_albumListSource;
    QStringList m_loadedAlbums;
    // Before the browser, which holds on to it.
    CoverLoader m_covers;
    // Its clicks would open albums into a track list that is gone.
    ui::OwnedWindow<CoverBrowserWindow> m_browser;
};
