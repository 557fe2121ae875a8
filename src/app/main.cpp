#include "app/CommandLineOpen.h"
#include "app/PlayerRemote.h"
#include "app/ProgramOptions.h"
#include "app/ProgramIcon.h"
#include "app/QuorvaneApp.h"
#include "app/SingleInstance.h"
#include "app/wiring/TrackArt.h"
#include "platform/DesktopSleepInhibitor.h"
#include "platform/LogindShutdownRequest.h"
#include "platform/TerminationSignals.h"
#include "platform/UiStallLog.h"
#include "mpris/MprisService.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// The requests that need no window: each prints or asks, and its status is the program's.
int answerWithoutWindow(const programoptions::Parsed& options, int argc, char** argv)
{
    using programoptions::Request;
    switch (options.request) {
    case Request::Help:
        std::fputs(programoptions::usage().toLocal8Bit().constData(), stdout);
        return 0;
    case Request::Version:
        std::fputs(programoptions::versionText().toLocal8Bit().constData(), stdout);
        return 0;
    case Request::Refused:
        std::fprintf(stderr, "quorvane: %s\nTry 'quorvane --help'.\n", options.text.toLocal8Bit().constData());
        return 2;
    case Request::PlayPause:
    case Request::Next:
    case Request::Stop: {
        const QCoreApplication app(argc, argv);
        const QString method = options.request == Request::PlayPause ? QStringLiteral("PlayPause")
                               : options.request == Request::Next    ? QStringLiteral("Next")
                                                                     : QStringLiteral("Stop");
        const QString refusal = playerremote::send(QDBusConnection::sessionBus(), method);
        if (refusal.isEmpty())
            return 0;
        std::fprintf(stderr, "quorvane: %s\n", refusal.toLocal8Bit().constData());
        return 1;
    }
    case Request::Open:
        break;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    const programoptions::Parsed options = programoptions::parse(argc, argv);
    if (const int status = answerWithoutWindow(options, argc, argv); status >= 0)
        return status;

    // The SDL output's stream on PipeWire takes its icon from here. Set while this is the only thread: the
    // environment may not change under a thread reading it.
    if (!qEnvironmentVariableIsSet("PIPEWIRE_PROPS"))
        qputenv("PIPEWIRE_PROPS", "{ application.icon-name = quorvane }");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setWindowIcon(ProgramIcon::icon());

    // argv as QApplication leaves it, without the options it handled, as arguments() gives them.
    // After a lone "--" the rest names a file, whatever it begins with.
    const bool endOfOptions = options.firstOpenArgument == 2 && argc > 1 && QByteArray(argv[1]) == "--";
    const QStringList names = endOfOptions ? commandline::argumentNames(argc - 1, argv + 1)
                                           : commandline::argumentNames(argc, argv);
    // The one real power-off request; everything else is handed a fake.
    LogindShutdownRequest shutdown;
    // An evening of music or a count-down to power-off is not cut short by the desktop's automatic suspend.
    DesktopSleepInhibitor sleepInhibitor;
    QuorvaneApp quorvane(names, QApplication::applicationDirPath(), &shutdown);
    quorvane.setSleepInhibitor(&sleepInhibitor);

    // The sound menu's picture of the track; embedded pictures are written out to the user's cache.
    const TrackArt art(TrackArt::defaultCacheFolder());
    // One player per session, reachable by the media keys and the sound menu. A later start hands its
    // argument to the running player and ends; without a session bus every start runs on its own.
    mpris::Service mpris;
    mpris.setTarget(&quorvane.mprisTarget());
    mpris.setArtFinder([&art](const QString& track) { return art.urlFor(track); });
    const QDBusConnection bus = QDBusConnection::sessionBus();
    mpris.exportOn(bus);
    QElapsedTimer claiming;
    claiming.start();
    switch (startup::claimPlayerName(bus, names, qEnvironmentVariable("XDG_ACTIVATION_TOKEN"))) {
    case startup::StartRole::HandedOver:
        return 0;
    case startup::StartRole::Unanswered:
        // How long the start was held up by the other player, by this program's own clock.
        std::fprintf(stderr, "quorvane: the running player did not answer within %lld ms; this one runs on its own\n",
                     static_cast<long long>(claiming.elapsed()));
        quorvane.setStartNote(QStringLiteral("ANOTHER QUORVANE DID NOT ANSWER: this one runs on its own"));
        break;
    case startup::StartRole::Owner:
    case startup::StartRole::Alone:
        break;
    }

    // kill, Ctrl+C, a closed terminal and the end of the desktop session close the program as EXIT does.
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::received, &quorvane, &QuorvaneApp::closeProgram);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &quorvane, &QuorvaneApp::closeProgram);
    QObject::connect(&quorvane, &QuorvaneApp::endRequested, &app, [] { QApplication::exit(0); });

    // For tests: each time the window is 10 ms or more late to answer goes into the named file.
    std::unique_ptr<UiStallLog> stallLog;
    if (const QString path = qEnvironmentVariable("QUORVANE_UI_STALL_LOG"); !path.isEmpty())
        stallLog = std::make_unique<UiStallLog>(path, std::chrono::milliseconds(10));

    quorvane.start();
    const int code = QApplication::exec();
    // The closing path has written everything worth keeping. Tearing the rest down only costs time the
    // user waits through: closing the sound device alone sleeps two device periods (about 0.2 s).
    std::fflush(nullptr);
    std::_Exit(code);
}
