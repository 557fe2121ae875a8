/*
 * Opens one cover browser window at a time and passes each album clicked in it either to a hook
 * that may take it or to this object's own opener. A browser reads the album names and the folder
 * through callbacks, so it sees them as they are at that moment. Its first load happens in
 * showBrowser() when no listing is running; otherwise albumListChanged() does it once the list is
 * in. setAlbumList() has to come before showBrowser() for a browser to have albums to show.
 */
#include "app/wiring/CoverBrowserWiring.h"

#include "albums/AlbumListModel.h"
#include "albums/CoverBrowserWindow.h"
#include "app/mainwindow/MainMenu.h"
#include "app/settings/MainWindowSettings.h"
#include "platform/WorkStatus.h"

CoverBrowserWiring::CoverBrowserWiring(MainMenu& menu, EntryAppender& entries, MainWindowSettings& settings,
                                       LengthReader readLength, Hooks hooks, QObject* parent)
    : QObject(parent), m_settings(settings),
      m_opener(
          entries, std::move(readLength), [&menu] { return menu.allowLengthReads(); },
          std::move(hooks.setWindowTitle)),
      m_showMainWindow(std::move(hooks.showMainWindow)), m_openAlbumElsewhere(std::move(hooks.openAlbumElsewhere)),
      m_covers(CoverDiscovery(), ThumbnailCache(ThumbnailCache::defaultCacheHome()))
{
    connect(&menu, &MainMenu::coverBrowserRequested, this, &CoverBrowserWiring::showBrowser);
}

CoverBrowserWiring::~CoverBrowserWiring() = default;

CoverBrowserWindow* CoverBrowserWiring::browser() const
{
    return m_browser.get();
}

void CoverBrowserWiring::setAlbumList(AlbumListModel& albums, std::function<void()> listAlbums)
{
    m_albums = &albums;
    m_listAlbums = std::move(listAlbums);
}

void CoverBrowserWiring::showBrowser()
{
    if (!m_browser) {
        const auto albums = [this] { return m_albums ? m_albums->albums() : QStringList(); };
        m_browser.reset(new CoverBrowserWindow({albums, [this] { return m_settings.albumFolder(); }}, m_covers));
        m_browser->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_browser.get(), &CoverBrowserWindow::albumChosen, this,
                [this](const QString& name) {
                    // The opener is the fallback, used when the hook is unset or returns false.
                    if (!m_openAlbumElsewhere || !m_openAlbumElsewhere(name))
                        m_opener.openAlbum(m_settings.albumFolder(), name);
                });
        connect(m_browser.get(), &CoverBrowserWindow::closing, this, [this] {
            if (m_showMainWindow)
                m_showMainWindow();
        });
        // The flag may still be true from a browser closed earlier; left so, the next
        // albumListChanged() would refill a page that was never loaded.
        m_browserLoaded = false;
        if (m_albums) {
            auto* status = new WorkStatus(m_albums->listing(), m_browser->listingBar(), QStringLiteral("albumListing"),
                                          QStringLiteral("LISTING ALBUMS: %1 FOUND"), m_browser.get());
            status->hideBarWhenIdle();
        }
        if (m_listAlbums)
            m_listAlbums();
        // Asked after the listing was requested, so a listing that has just begun puts the load
        // off until albumListChanged().
        if (!m_albums || !m_albums->isListing())
            loadBrowser();
        ui::centreOnScreen(*m_browser);
    }
    ui::bringToFront(*m_browser);
}

void CoverBrowserWiring::albumListChanged()
{
    if (!m_browser)
        return;
    if (m_browserLoaded)
        m_browser->fillPage(m_browser->scrollPosition());
    else
        loadBrowser();
}

void CoverBrowserWiring::loadBrowser()
{
    m_browserLoaded = true;
    m_browser->load();
}
