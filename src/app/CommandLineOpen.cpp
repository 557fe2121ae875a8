#include "app/CommandLineOpen.h"

#include "app/ListWiring.h"
#include "platform/FileNames.h"
#include "platform/FolderListing.h"

#include <QPointer>

namespace commandline {

ArgumentKind classify(const QString& argument)
{
    const QString ending = argument.right(3).toUpper();
    if (ending == QStringLiteral("M3L"))
        return ArgumentKind::PlayList;
    if (ending == QStringLiteral("MP3"))
        return ArgumentKind::Track;
    if (ending == QStringLiteral("M3U") || ending == QStringLiteral("3U8"))
        return ArgumentKind::M3uList;
    return ArgumentKind::Folder;
}

QString folderPath(const QString& argument)
{
    return argument == QStringLiteral("/") ? argument : argument + QLatin1Char('/');
}

QString argumentText(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(filenames::decode(argv[i]));
    return arguments.join(QLatin1Char(' '));
}

QStringList folderFiles(const QString& folder, const QStringList& patterns)
{
    // A name that is no folder cannot be listed, so it adds nothing rather than the files of the working folder.
    return folderlisting::files(folder, patterns);
}

Targets listTargets(ListWiring& lists, std::function<void()> play)
{
    // A drop target can outlive the list commands while the main window is taken down.
    const QPointer<ListWiring> wiring(&lists);
    return {[wiring](const QString& name) {
                if (wiring)
                    wiring->listCommands().loadList(name);
            },
            [wiring](const QString& name) {
                if (wiring)
                    wiring->addTracks().addFile(name);
            },
            [wiring](const QString& name) {
                if (wiring)
                    wiring->m3uImport().importList(name);
            },
            [wiring](const QString& folder, const QStringList& names) {
                if (wiring)
                    wiring->addTracks().addFolderFiles(folder, names);
            },
            std::move(play)};
}

void fillList(ArgumentKind kind, const QString& name, const Targets& targets, const QStringList& folderPatterns)
{
    switch (kind) {
    case ArgumentKind::PlayList:
        targets.loadList(name);
        break;
    case ArgumentKind::Track:
        targets.addFile(name);
        break;
    case ArgumentKind::M3uList:
        targets.importList(name);
        break;
    case ArgumentKind::Folder:
        targets.addFolderFiles(name, folderFiles(name, folderPatterns));
        break;
    }
}

void open(const QString& argument, const Targets& targets)
{
    const ArgumentKind kind = classify(argument);
    fillList(kind, kind == ArgumentKind::Folder ? folderPath(argument) : argument, targets, {QStringLiteral("*.mp3")});
    targets.play();
}

} // namespace commandline
