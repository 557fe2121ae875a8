#include "app/ProgramIcon.h"
#include "app/QuorvaneApp.h"
#include "platform/LogindShutdownRequest.h"

#include <QApplication>
#include <QStringList>

#include <cstdlib>

int main(int argc, char** argv)
{
    // PulseAudio's default stream buffer of one period breaks up under load; set before any thread starts, since
    // the environment is not thread-safe, and a user's own latency setting wins.
    setenv("PULSE_LATENCY_MSEC", "150", 0);
    QApplication app(argc, argv);
    // No organisation: the per-user settings folder is ~/.config/Quorvane.
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setWindowIcon(ProgramIcon::icon());
    // A window that is only loaded and hidden never keeps the program running.
    QApplication::setQuitOnLastWindowClosed(true);

    // The command line's text after the program name, as one text: an unquoted path with blanks still arrives whole.
    const QStringList arguments = QApplication::arguments().mid(1);
    // The one real power-off request; everything else is handed a fake.
    LogindShutdownRequest shutdown;
    QuorvaneApp quorvane(arguments.join(QLatin1Char(' ')), QApplication::applicationDirPath(), &shutdown);
    quorvane.start();
    return QApplication::exec();
}
