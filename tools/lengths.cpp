// Lists the length of each file as the player reads it: "seconds<TAB>text<TAB>path" per line.
// Exit status 1 when some file could not be read.
#include "platform/TimeFormat.h"
#include "platform/media/TrackLength.h"

#include <QFile>
#include <QTextStream>

int main(int argc, char** argv)
{
    // No QCoreApplication: reading lengths needs no event loop, and its set-up was a third of a short run.
    QTextStream out(stdout);
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const QString path = QFile::decodeName(argv[i]);
        const double seconds = readTrackSeconds(path);
        if (seconds > 0.0) {
            out << QString::number(seconds, 'f', 3) << '\t' << formatTrackTime(seconds) << '\t' << path << '\n';
        } else {
            out << '\t' << '\t' << path << '\n';
            status = 1;
        }
    }
    return status;
}
