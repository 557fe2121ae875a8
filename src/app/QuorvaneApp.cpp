#include "app/QuorvaneApp.h"

#include "app/MainComposition.h"
#include "app/SleepGuard.h"
#include "app/SplashWindow.h"
#include "app/mainwindow/MainWindow.h"
#include "app/wiring/PlaybackWiring.h"
#include "media/AudioMediaPlayer.h"

#include "ui/Windows.h"

#include <QApplication>
#include <chrono>
#include <utility>

QuorvaneApp::QuorvaneApp(QStringList commandLineNames, QString programFolder, ShutdownRequest* shutdown, QObject* parent)
    : QObject(parent), m_names(std::move(commandLineNames)), m_programFolder(std::move(programFolder)),
      m_shutdown(shutdown), m_player(std::make_unique<AudioMediaPlayer>()),
      m_mprisTarget({[this](const QString& activationToken) { raise(activationToken); }, [this] { closeProgram(); },
                     [this](const QStringList& names) { openNames(names); }})
{
    // Qt's rule would end the program when the main window closes beside an open count-down (a tool
    // window, which does not count), and keep it running beside any other open window.
    QApplication::setQuitOnLastWindowClosed(false);
}

SplashWindow* QuorvaneApp::splash() const
{
    return m_splash.get();
}

QuorvaneApp::~QuorvaneApp() = default;

void QuorvaneApp::setSleepInhibitor(SleepInhibitor* inhibitor)
{
    m_sleepGuard.reset();
    if (!inhibitor)
        return;
    m_sleepGuard = std::make_unique<SleepGuard>(*inhibitor);
    connect(m_player.get(), &AudioMediaPlayer::stateChanged, m_sleepGuard.get(),
            [this] { m_sleepGuard->setPlaying(m_player->isPlaying()); });
}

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
    m_mprisTarget.detach();
    m_main.reset();
    m_main = std::make_unique<MainComposition>(m_random, m_programFolder, m_shutdown, m_player.get());
    connect(m_main.get(), &MainComposition::aboutRequested, this, &QuorvaneApp::showSplash);
    // Queued: the request may come from inside a handler of the composition it would replace.
    connect(m_main.get(), &MainComposition::mainWindowRequested, this, &QuorvaneApp::showMainWindow,
            Qt::QueuedConnection);
    connect(m_main.get(), &MainComposition::closed, this, &QuorvaneApp::onMainWindowClosed);
    connect(m_main.get(), &MainComposition::endRequested, this, &QuorvaneApp::endRequested);
    // Queued for the same reason: the count-down that reports it belongs to the composition.
    connect(m_main.get(), &MainComposition::powerOffRefused, this, &QuorvaneApp::onPowerOffRefused,
            Qt::QueuedConnection);
    if (m_sleepGuard)
        connect(&m_main->playback(), &PlaybackWiring::shutdownCountdownOpened, m_sleepGuard.get(),
                &SleepGuard::watchCountdown);
    m_main->startUp(m_names);
    for (const QStringList& names : std::exchange(m_pendingOpens, {}))
        m_main->openFromOutside(names);
    // Kept before what the start-up reports, which may come later: the argument is opened in the background.
    if (!m_startNote.isEmpty())
        m_main->playback().controller().showNote(std::exchange(m_startNote, {}));
    m_mprisTarget.attach(
        {m_main->playback().controller(), m_main->trackList(), m_main->player(), m_main->window().playSpeed()});
    MainWindow& window = m_main->window();
    ui::centreOnScreen(window);
    window.show();
    window.activateWindow();
}

void QuorvaneApp::raise(const QString& activationToken)
{
    // Before the main window has loaded, the splash is what there is to show.
    if (!m_main && m_splash) {
        ui::bringToFront(*m_splash, activationToken);
        return;
    }
    if (!m_main || m_main->isClosed())
        showMainWindow();
    ui::bringToFront(m_main->window(), activationToken);
}

void QuorvaneApp::openNames(const QStringList& names)
{
    if (m_main && !m_main->isClosed()) {
        m_main->openFromOutside(names);
        return;
    }
    // The main window still to load opens it after its own start-up, as the running player it then is: a
    // track handed over during the splash joins the list rather than replacing it.
    m_pendingOpens.append(names);
}

void QuorvaneApp::closeProgram()
{
    if (m_main && !m_main->isClosed())
        m_main->window().close();
    emit endRequested();
}

void QuorvaneApp::onMainWindowClosed()
{
    // A splash opened by About goes with the main window.
    m_splash.reset();
    if (m_main->isShutdownCounting())
        return;
    emit endRequested();
}

void QuorvaneApp::onPowerOffRefused(const QString& reason)
{
    showMainWindow();
    m_main->showPowerOffRefused(reason);
}

void QuorvaneApp::reseed()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    m_random.seed(static_cast<std::mt19937::result_type>(now ^ (now >> 32)));
}
