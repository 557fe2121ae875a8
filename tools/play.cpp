// Plays FILE through the media component to its end: play FILE [RATE].
// Exit status 0 when the end of the file was heard, 1 when it could not be opened, 2 when it did not end in time.
#include "files/FileNames.h"
#include "media/AudioMediaPlayer.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() < 2 || args.size() > 3) {
        err << "usage: play FILE [RATE]\n";
        return 1;
    }
    bool ok = true;
    const double rate = args.size() == 3 ? args[2].toDouble(&ok) : 1.0;
    if (!ok || rate < 0.01 || rate > 1.99) {
        err << "RATE must be a number from 0.01 to 1.99\n";
        return 1;
    }
    // The file's own bytes, which need not be UTF-8.
    const QString file = filenames::decode(argv[1]);
    AudioMediaPlayer player;
    QObject::connect(&player, &MediaPlayer::endOfStream, &app, [&] { app.exit(0); });
    // The file is opened away from this thread; the answer says whether it plays.
    QObject::connect(&player, &MediaPlayer::fileOpened, &app, [&](bool opened) {
        if (!opened) {
            err << "cannot play " << filenames::displayed(file) << '\n';
            app.exit(1);
            return;
        }
        // Generous: the expected time plus ten seconds.
        QTimer::singleShot(static_cast<int>(player.duration() / rate * 1000) + 10000, &app, [&] {
            err << "no end of stream after " << player.currentPosition() << " s\n";
            app.exit(2);
        });
    });
    player.setFileName(file);
    player.setRate(rate);
    return app.exec();
}
