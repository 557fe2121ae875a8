#include "app/CommandLineOpen.h"
#include "app/ProgramIcon.h"
#include "app/QuorvaneApp.h"
#include "app/SingleInstance.h"
#include "app/wiring/TrackArt.h"
#include "platform/LogindShutdownRequest.h"
#include "platform/TerminationSignals.h"
#include "platform/UiStallLog.h"
#include "mpris/MprisService.h"

#include <QApplication>
#include <QDBusConnection>

#include <chrono>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setWindowIcon(ProgramIcon::icon());

    // argv as QApplication leaves it, without the options it handled, as arguments() gives them.
    const QString argument = commandline::argumentText(argc, argv);
    // The one real power-off request; everything else is handed a fake.
    LogindShutdownRequest shutdown;
    QuorvaneApp quorvane(argument, QApplication::applicationDirPath(), &shutdown);

    // The sound menu's picture of the track; embedded pictures are written out to the user's cache.
    const TrackArt art(TrackArt::defaultCacheFolder());
    // One player per session, reachable by the media keys and the sound menu. A later start hands its
    // argument to the running player and ends; without a session bus every start runs on its own.
    mpris::Service mpris;
    mpris.setTarget(&quorvane.mprisTarget());
    mpris.setArtFinder([&art](const QString& track) { return art.urlFor(track); });
    const QDBusConnection bus = QDBusConnection::sessionBus();
    mpris.exportOn(bus);
    switch (startup::claimPlayerName(bus, argument, qEnvironmentVariable("XDG_ACTIVATION_TOKEN"))) {
    case startup::StartRole::HandedOver:
        return 0;
    case startup::StartRole::Unanswered:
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
