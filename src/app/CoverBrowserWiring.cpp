/*
 * Opens the cover browser from its menu item, building it on first use and bringing an open one to
 * the front. The browser gets its album names and folder through callbacks, and a clicked album
 * goes to the album opener. Closing it runs the show-main-window callback, if one is set.
 */
#include "app/CoverBrowserWiring.h"

#include "albums/AlbumFolder.h"
#include "albums/CoverBrowserWindow.h"
#include "ui/Windows.h"
#include "app/SettingsWiring.h"
#include "app/MainWindow.h"

#include <QAction>

CoverBrowserWiring::CoverBrowserWiring(MainWindow& window, TrackListModel& trackList, SettingsWiring& settings,
                                       LengthReader readLength, std::function<void()> showMainWindow, QObject* parent)
    : QObject(parent), m_window(window), m_settings(settings),
      m_opener(
          trackList, std::move(readLength), [this] { return m_window.mnuttr->isChecked(); },
          [this](const QString& title) { m_window.setWindowTitle(title); }),
      m_showMainWindow(std::move(showMainWindow))
{
    connect(window.mnuquickopencovers, &QAction::triggered, this, &CoverBrowserWiring::showBrowser);
}

CoverBrowserWiring::~CoverBrowserWiring()
{
    // Its clicks would open albums into a track list that is gone.
    if (m_browser)
        delete m_browser.data();
}

CoverBrowserWindow* CoverBrowserWiring::browser() const
{
    return m_browser;
}

void CoverBrowserWiring::showBrowser()
{
    if (!m_browser) {
        // Evaluated when the browser calls it, not here, so it also sees the names put into
        // m_loadedAlbums further down.
        const auto albums = [this] { return m_albumListSource ? m_albumListSource() : m_loadedAlbums; };
        m_browser = new CoverBrowserWindow({albums, [this] { return m_settings.albumFolder(); }});
        // Closing deletes the window, so the next opening builds a new one and lists the albums
        // again.
        m_browser->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_browser, &CoverBrowserWindow::albumChosen, this,
                [this](const QString& name) { m_opener.openAlbum(m_settings.albumFolder(), name); });
        // The folder is read at each click above, so a folder changed meanwhile is used.
        connect(m_browser, &CoverBrowserWindow::closing, this, [this] {
            if (m_showMainWindow)
                m_showMainWindow();
        });
        // Must come before load(), so that the names are there when the browser fills itself.
        if (!m_albumListSource)
            m_loadedAlbums = albumfolder::listAlbums(m_settings.albumFolder());
        m_browser->load();
        ui::centreOnScreen(*m_browser);
    }
    m_browser->show();
    m_browser->raise();
    m_browser->activateWindow();
}
