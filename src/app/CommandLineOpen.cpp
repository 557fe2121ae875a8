#include "app/CommandLineOpen.h"

#include <QDir>
#include <QFileInfo>

namespace commandline {

ArgumentKind classify(const QString& argument)
{
    const QString ending = argument.right(3).toUpper();
    if (ending == QStringLiteral("M3L"))
        return ArgumentKind::PlayList;
    if (ending == QStringLiteral("MP3"))
        return ArgumentKind::Mp3File;
    if (ending == QStringLiteral("M3U"))
        return ArgumentKind::M3uList;
    return ArgumentKind::Folder;
}

QString folderPath(const QString& argument)
{
    return argument == QStringLiteral("/") ? argument : argument + QLatin1Char('/');
}

QStringList mp3Files(const QString& folder)
{
    // A name that is no folder adds nothing, rather than the files of the working folder.
    if (!QFileInfo(folder).isDir())
        return {};
    return QDir(folder).entryList({QStringLiteral("*.mp3")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

void open(const QString& argument, const Targets& targets)
{
    switch (classify(argument)) {
    case ArgumentKind::PlayList:
        targets.loadList(argument);
        break;
    case ArgumentKind::Mp3File:
        targets.addFile(argument);
        break;
    case ArgumentKind::M3uList:
        targets.importList(argument);
        break;
    case ArgumentKind::Folder: {
        const QString folder = folderPath(argument);
        targets.addFolderFiles(folder, mp3Files(folder));
        break;
    }
    }
    targets.play();
}

} // namespace commandline
