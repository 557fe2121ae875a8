/*
 * Classifies the command line by its first argument alone and supplies the usage and version
 * texts. Names to open are not copied or checked here; the caller gets only the index where they
 * start.
 */
#include "app/ProgramOptions.h"

#include <cstring>

namespace programoptions {

Parsed parse(int argc, const char* const* argv)
{
    // The count is tested first, so argv[1] is read only when it exists. The default result means
    // Open from index 1.
    if (argc < 2 || std::strncmp(argv[1], "--", 2) != 0)
        return {};
    const QString option = QString::fromLocal8Bit(argv[1]);
    // With "-- --name" the name is argv[2]. After a lone "--" the index equals argc, so check it
    // before reading.
    if (option == QLatin1String("--"))
        return {Request::Open, {}, 2};
    struct Known {
        const char* name;
        Request request;
    };
    static constexpr Known known[] = {
        {"--help", Request::Help},           {"--version", Request::Version}, {"--play-pause", Request::PlayPause},
        {"--next", Request::Next},           {"--stop", Request::Stop},
    };
    // Matching is exact and case-sensitive: "--Next" falls through to the refusal. A new option
    // also needs its line in usage().
    for (const Known& k : known) {
        if (option == QLatin1String(k.name)) {
            // "--next a.mp3" gives argc 3 and is refused.
            if (argc > 2)
                return {Request::Refused, QStringLiteral("%1 takes no argument").arg(option)};
            return {k.request};
        }
    }
    // One arg() call fills both %1 places.
    return {Request::Refused,
            QStringLiteral("unknown option %1 (a file whose name begins with \"--\" opens as ./%1)").arg(option)};
}

QString usage()
{
    return QStringLiteral(
        "Usage: quorvane [FILE | FOLDER]...\n"
        "       quorvane --play-pause | --next | --stop\n"
        "Plays MP3 and WAV files from a play list.\n"
        "\n"
        "FILE is an MP3 or WAV track (appended and played), a .m3l play list (loaded) or a .m3u or .m3u8\n"
        "list (imported); a FOLDER adds its MP3 files. Several files or folders are taken in order: the first\n"
        "opens as it would alone and plays, the others are appended. When a player is already running in this\n"
        "session, the names are handed to it.\n"
        "\n"
        "  --play-pause  play or pause the running player\n"
        "  --next        skip to the next track in the running player\n"
        "  --stop        stop the running player\n"
        "  --help        print this help and exit\n"
        "  --version     print the version and exit\n"
        "  --            end of options: the rest names a file\n");
}

QString versionText()
{
    // Each arg() fills the lowest-numbered place left, so the order must stay major, minor, patch.
    return QStringLiteral("quorvane %1.%2.%3\n")
        .arg(QUORVANE_VERSION_MAJOR)
        .arg(QUORVANE_VERSION_MINOR)
        .arg(QUORVANE_VERSION_PATCH);
}

} // namespace programoptions
