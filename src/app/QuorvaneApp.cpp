#include "app/QuorvaneApp.h"

#include "app/MainComposition.h"
#include "app/SleepGuard.h"
#include "app/SplashWindow.h"
#include "app/mainwindow/MainWindow.h"
#include "app/wiring/AlbumWiring.h"
#include "app/wiring/PlaybackWiring.h"
#include "media/AudioMediaPlayer.h"

#include "ui/Windows.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <utility>

QuorvaneApp::QuorvaneApp(QStringList commandLineNames, QString programFolder, ShutdownRequest* shutdown, QObject* parent)
    : QObject(parent), m_names(std::move(commandLineNames)), m_programFolder(std::move(programFolder)),
      m_shutdown(shutdown), m_player(std::make_unique<AudioMediaPlayer>()),
      m_mprisTarget({[this](const QString& activationToken) { raise(activationToken); }, [this] { closeProgram(); },
                     [this](const QStringList& names) { openNames(names); }})
{
    // Qt's rule would end the program when the main window closes beside an open count-down (a tool
    // window, which does not count).
    QApplication::setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(this);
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
    connect(splash, &SplashWindow::closing, this, &QuorvaneApp::onSplashClosing);
    // A splash still up from an earlier About gives way to the new one.
    m_splash.reset(splash);
    splash->load();
    ui::centreOnScreen(*splash);
    splash->show();
}

void QuorvaneApp::onSplashClosing()
{
    // The first splash brings the main window; one opened by About leaves a closed main window closed.
    if (!m_main || !m_main->isClosed())
        showMainWindow();
}

void QuorvaneApp::showMainWindow()
{
    if (m_main && !m_main->isClosed()) {
        ui::bringToFront(m_main->window());
        return;
    }
    loadMainWindow(m_names);
}

void QuorvaneApp::loadMainWindow(const QStringList& names)
{
    // A closed main window loads afresh: new controls, new list, the start-up sequence again. The old one
    // stays while a window of its own is open, whose clicks still act on it.
    m_mprisTarget.detach();
    if (m_main && m_main->hasOtherWindowOpen())
        m_retired.push_back(std::move(m_main));
    m_main.reset();
    m_main = std::make_unique<MainComposition>(m_random, m_programFolder, m_shutdown, m_player.get());
    MainComposition* main = m_main.get();
    connect(main, &MainComposition::aboutRequested, this, &QuorvaneApp::showSplash);
    connect(main, &MainComposition::mainWindowRequested, this, [this] { showMainWindowSoon(); });
    connect(main, &MainComposition::closed, this, [this] {
        // The bus's commands would play a list no window shows.
        m_mprisTarget.detach();
        checkSoon();
    });
    connect(main, &MainComposition::endRequested, this, &QuorvaneApp::endRequested);
    connect(main, &MainComposition::albumChosenWhileClosed, this, [this](const QString& name) {
        showMainWindowSoon([this, name] {
            showMainWindow();
            m_main->albums().openAlbum(name);
        });
    });
    // Later, for the same reason: the count-down that reports it belongs to the composition.
    connect(main, &MainComposition::powerOffRefused, this,
            [this](const QString& reason) { showMainWindowSoon([this, reason] { onPowerOffRefused(reason); }); });
    if (m_sleepGuard)
        connect(&main->playback(), &PlaybackWiring::shutdownCountdownOpened, m_sleepGuard.get(),
                &SleepGuard::watchCountdown);
    main->startUp(names);
    for (const QStringList& pending : std::exchange(m_pendingOpens, {}))
        main->openFromOutside(pending);
    // Kept before what the start-up reports, which may come later: the argument is opened in the background.
    if (!m_startNote.isEmpty())
        main->playback().controller().showNote(std::exchange(m_startNote, {}));
    m_mprisTarget.attach({main->playback().controller(), main->trackList(), main->player(), main->window().playSpeed()});
    MainWindow& window = main->window();
    ui::centreOnScreen(window);
    window.show();
    window.activateWindow();
}

void QuorvaneApp::showMainWindowSoon(std::function<void()> then)
{
    ++m_mainWindowsDue;
    QTimer::singleShot(0, this, [this, then = std::move(then)] {
        --m_mainWindowsDue;
        if (then)
            then();
        else
            showMainWindow();
    });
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
    // A closed main window loads afresh and opens them as its start-up argument.
    if (m_main) {
        loadMainWindow(names);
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

void QuorvaneApp::checkSoon()
{
    if (std::exchange(m_checkDue, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_checkDue = false;
        endIfNoWindowOpen();
    });
}

bool QuorvaneApp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
        checkSoon();
    return QObject::eventFilter(watched, event);
}

void QuorvaneApp::endIfNoWindowOpen()
{
    std::erase_if(m_retired, [](const std::unique_ptr<MainComposition>& old) { return !old->hasOtherWindowOpen(); });
    // Before the main window has loaded the splash is up; while one is due it is about to be.
    if (!m_main || !m_main->isClosed() || m_mainWindowsDue > 0)
        return;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool open = std::any_of(windows.begin(), windows.end(), [](const QWidget* w) {
        const Qt::WindowType type = w->windowType();
        return w->isVisible() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
    });
    if (!open)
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
