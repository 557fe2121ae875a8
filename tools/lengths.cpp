// Lists the length of each file as the player reads it: "seconds<TAB>text<TAB>path" per line.
// Exit status 1 when some file could not be read.
#include "platform/TimeFormat.h"
#include "platform/media/LengthProbe.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    int status = 0;
    LengthProbe probe;
    for (const QString& path : app.arguments().mid(1)) {
        probe.setFileName(path);
        const double seconds = probe.duration();
        if (seconds > 0.0) {
            out << QString::number(seconds, 'f', 3) << '\t' << formatTrackTime(seconds) << '\t' << path << '\n';
        } else {
            out << '\t' << '\t' << path << '\n';
            status = 1;
        }
    }
    return status;
}
