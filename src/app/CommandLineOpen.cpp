/*
 * Turns the program's arguments into the names to open, rejoining a path that the shell split at
 * its blanks.
 */
#include "app/CommandLineOpen.h"

#include "files/FileNames.h"

#include <QFileInfo>

#include <algorithm>

namespace commandline {

namespace {

QStringList decoded(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(filenames::decode(argv[i]));
    return arguments;
}

bool exists(const QString& name)
{
    return !name.isEmpty() && QFileInfo::exists(name);
}

} // namespace

QStringList argumentNames(int argc, const char* const* argv)
{
    const QStringList arguments = decoded(argc, argv);
    if (arguments.isEmpty())
        return {};
    const QString joined = arguments.join(QLatin1Char(' '));
    // "My" and "Song.mp3" become "My Song.mp3" if that exists, or if either part doesn't;
    // otherwise they stay two names.
    if (arguments.size() == 1 || exists(joined) || !std::all_of(arguments.begin(), arguments.end(), exists))
        return {joined};
    return arguments;
}

} // namespace commandline
