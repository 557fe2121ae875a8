// Writes the program's icon as PNG files for the desktop's icon theme:
//   quorvane-icons OUTDIR SIZE...   ->   OUTDIR/<SIZE>x<SIZE>/quorvane.png
#include "app/ProgramIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

// Returns 2 for too few arguments and 1 at the first size that fails; icons written before that
// stay.
int main(int argc, char** argv)
{
    // Must precede QGuiApplication, which picks its platform when constructed; offscreen needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: quorvane-icons OUTDIR SIZE...\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        // Text that is no number gives 0, which the size check rejects before a folder is made.
        const int size = QByteArray(argv[i]).toInt();
        const QString folder = QStringLiteral("%1x%1").arg(size);
        if (size <= 0 || !out.mkpath(folder) ||
            !ProgramIcon::image(size).save(out.filePath(folder + "/quorvane.png"))) {
            std::fprintf(stderr, "quorvane-icons: cannot write the %s icon\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
