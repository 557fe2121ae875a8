#include "app/QuorvaneApp.h"

#include "app/MainComposition.h"
#include "app/MainWindow.h"
#include "app/SplashWindow.h"

#include "ui/Windows.h"

#include <chrono>

QuorvaneApp::QuorvaneApp(QString commandLineArgument, QString programFolder, ShutdownRequest* shutdown, QObject* parent)
    : QObject(parent), m_argument(std::move(commandLineArgument)), m_programFolder(std::move(programFolder)),
      m_shutdown(shutdown)
{
}

SplashWindow* QuorvaneApp::splash() const
{
    return m_splash.get();
}

QuorvaneApp::~QuorvaneApp() = default;

void QuorvaneApp::start()
{
    showSplash();
}

void QuorvaneApp::showSplash()
{
    auto* splash = new SplashWindow;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    connect(splash, &SplashWindow::loaded, this, &QuorvaneApp::reseed);
    connect(splash, &SplashWindow::closing, this, &QuorvaneApp::showMainWindow);
    // A splash still up from an earlier About gives way to the new one.
    m_splash.reset(splash);
    splash->load();
    ui::centreOnScreen(*splash);
    splash->show();
}

void QuorvaneApp::showMainWindow()
{
    if (m_main && !m_main->isClosed()) {
        ui::bringToFront(m_main->window());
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
    MainWindow& window = m_main->window();
    ui::centreOnScreen(window);
    window.show();
    window.activateWindow();
}

void QuorvaneApp::reseed()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    m_random.seed(static_cast<std::mt19937::result_type>(now ^ (now >> 32)));
}
