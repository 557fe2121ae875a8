#include "app/wiring/CoverBrowserWiring.h"

#include "albums/AlbumFolder.h"
#include "albums/CoverBrowserWindow.h"
#include "app/mainwindow/MainMenu.h"
#include "app/settings/MainWindowSettings.h"

CoverBrowserWiring::CoverBrowserWiring(MainMenu& menu, TrackListModel& trackList, MainWindowSettings& settings,
                                       LengthReader readLength, Hooks hooks, QObject* parent)
    : QObject(parent), m_settings(settings),
      m_opener(
          trackList, std::move(readLength), [&menu] { return menu.allowLengthReads(); },
          std::move(hooks.setWindowTitle)),
      m_showMainWindow(std::move(hooks.showMainWindow)),
      m_covers(CoverDiscovery(), ThumbnailCache(ThumbnailCache::defaultCacheHome()))
{
    connect(&menu, &MainMenu::coverBrowserRequested, this, &CoverBrowserWiring::showBrowser);
}

CoverBrowserWiring::~CoverBrowserWiring() = default;

CoverBrowserWindow* CoverBrowserWiring::browser() const
{
    return m_browser.get();
}

void CoverBrowserWiring::showBrowser()
{
    if (!m_browser) {
        const auto albums = [this] { return m_albumListSource ? m_albumListSource() : m_loadedAlbums; };
        m_browser.reset(new CoverBrowserWindow({albums, [this] { return m_settings.albumFolder(); }}, m_covers));
        m_browser->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_browser.get(), &CoverBrowserWindow::albumChosen, this,
                [this](const QString& name) { m_opener.openAlbum(m_settings.albumFolder(), name); });
        connect(m_browser.get(), &CoverBrowserWindow::closing, this, [this] {
            if (m_showMainWindow)
                m_showMainWindow();
        });
        if (!m_albumListSource)
            m_loadedAlbums = albumfolder::listAlbums(m_settings.albumFolder());
        m_browser->load();
        ui::centreOnScreen(*m_browser);
    }
    ui::bringToFront(*m_browser);
}
