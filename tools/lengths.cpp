// Lists the length of each file as the player reads it: "seconds<TAB>text<TAB>path" per line, the path as
// the very bytes it was given. Exit status 1 when some file could not be read.
#include "files/FileNames.h"
#include "lengths/TimeFormat.h"
#include "lengths/TrackLength.h"

#include <QByteArray>

#include <cstdio>

int main(int argc, char** argv)
{
    // No QCoreApplication: reading lengths needs no event loop, and its set-up was a third of a short run.
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const QByteArray path(argv[i]);
        const double seconds = readTrackSeconds(filenames::decode(path));
        QByteArray line;
        if (seconds > 0.0) {
            line = QByteArray::number(seconds, 'f', 3) + '\t' + formatTrackTime(seconds).toUtf8();
        } else {
            line = "\t";
            status = 1;
        }
        line += '\t' + path + '\n';
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    }
    return status;
}
