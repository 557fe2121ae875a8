#include "app/QuorvaneApp.h"

#include "app/MainComposition.h"
#include "app/frmSplash.h"
#include "app/playfrm.h"

#include <QGuiApplication>
#include <QScreen>
#include <chrono>

QuorvaneApp::QuorvaneApp(QString commandLineArgument, QString programFolder, ShutdownRequest* shutdown, QObject* parent)
    : QObject(parent), m_argument(std::move(commandLineArgument)), m_programFolder(std::move(programFolder)),
      m_shutdown(shutdown)
{
}

frmSplash* QuorvaneApp::splash() const { return m_splash; }

QuorvaneApp::~QuorvaneApp()
{
    if (m_splash)
        delete m_splash.data();
}

void QuorvaneApp::start()
{
    showSplash();
}

void QuorvaneApp::showSplash()
{
    auto* splash = new frmSplash;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    connect(splash, &frmSplash::loaded, this, &QuorvaneApp::reseed);
    connect(splash, &frmSplash::closing, this, &QuorvaneApp::showMainWindow);
    m_splash = splash;
    splash->load();
    centreOnScreen(*splash);
    splash->show();
}

void QuorvaneApp::showMainWindow()
{
    if (m_main && !m_main->isClosed()) {
        playfrm& window = m_main->window();
        window.showNormal();
        window.raise();
        window.activateWindow();
        return;
    }
    // A closed main window loads afresh: new controls, new list, the start-up sequence again.
    m_main.reset();
    m_main = std::make_unique<MainComposition>(m_random, m_programFolder, m_shutdown);
    connect(m_main.get(), &MainComposition::aboutRequested, this, &QuorvaneApp::showSplash);
    // Queued: the request may come from inside a handler of the composition it would replace.
    connect(m_main.get(), &MainComposition::mainWindowRequested, this, &QuorvaneApp::showMainWindow,
            Qt::QueuedConnection);
    m_main->startUp(m_argument);
    playfrm& window = m_main->window();
    centreOnScreen(window);
    window.show();
    window.activateWindow();
}

void QuorvaneApp::reseed()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    m_random.seed(static_cast<std::mt19937::result_type>(now ^ (now >> 32)));
}

void centreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window.adjustSize();
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}
