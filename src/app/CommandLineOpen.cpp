#include "app/CommandLineOpen.h"

#include "app/wiring/ListWiring.h"
#include "files/FileNames.h"
#include "platform/FolderListing.h"
#include "files/RegularFile.h"
#include "files/TextLines.h"
#include "tracklist/AddFolderWindow.h"
#include "tracklist/listfiles/M3lFile.h"
#include "tracklist/listfiles/M3uFile.h"

#include <QPointer>

#include <sys/stat.h>

namespace commandline {

ArgumentKind classify(const QString& argument)
{
    const QString ending = argument.right(3).toUpper();
    if (ending == QStringLiteral("M3L"))
        return ArgumentKind::PlayList;
    if (ending == QStringLiteral("MP3") || ending == QStringLiteral("WAV"))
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

const QStringList& folderPatterns()
{
    return AddFolderWindow::filePatterns();
}

namespace {

bool exists(const QString& path)
{
    struct stat info {};
    return ::stat(filenames::diskPath(path).constData(), &info) == 0;
}

Probe refused(const QString& refusal)
{
    return {std::nullopt, refusal};
}

Probe probeList(ArgumentKind kind, const QString& name)
{
    if (!isRegularFile(name))
        return refused(exists(name) ? QStringLiteral("cannot be read") : QStringLiteral("not found"));
    const std::optional<QByteArray> bytes = textlines::readFile(name);
    if (!bytes)
        return refused(QStringLiteral("cannot be read"));
    const std::optional<ListFileContents> contents =
        kind == ArgumentKind::PlayList ? m3lfile::read(*bytes, name) : m3ufile::read(*bytes, name);
    if (!contents)
        return refused(QStringLiteral("cannot be read"));
    if (contents->entries.isEmpty())
        return refused(QStringLiteral("holds no tracks"));
    return {Opening{kind, name, {}, contents->entries}, {}};
}

} // namespace

Probe probe(ArgumentKind kind, const QString& name, const QStringList& patterns, const LengthReader& readLength)
{
    switch (kind) {
    case ArgumentKind::PlayList:
    case ArgumentKind::M3uList:
        return probeList(kind, name);
    case ArgumentKind::Track:
        if (!isRegularFile(name))
            return refused(exists(name) ? QStringLiteral("not a file") : QStringLiteral("not found"));
        if (readLength && readLength(name).isEmpty())
            return refused(QStringLiteral("cannot be played"));
        return {Opening{kind, name, {}, {}}, {}};
    case ArgumentKind::Folder:
        break;
    }
    if (!folderlisting::isFolder(name))
        return refused(exists(name) ? QStringLiteral("not an MP3, WAV or list file") : QStringLiteral("not found"));
    QStringList files = folderFiles(name, patterns);
    if (files.isEmpty())
        return refused(QStringLiteral("holds no MP3 or WAV files"));
    return {Opening{kind, name, std::move(files), {}}, {}};
}

QString refusalMessage(const QString& name, const QString& refusal)
{
    return QStringLiteral("NOT OPENED: %1 (%2)").arg(filenames::displayed(name), refusal);
}

Targets listTargets(ListWiring& lists, std::function<void()> play)
{
    // A drop target can outlive the list commands while the main window is taken down.
    const QPointer<ListWiring> wiring(&lists);
    Targets targets{[wiring](const QString& name) {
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
    targets.appendEntries = [wiring](const QStringList& entries) {
        if (wiring)
            wiring->appendEntries(entries);
    };
    targets.addFiles = [wiring](const QStringList& paths) {
        if (wiring)
            wiring->addTracks().addFiles(paths);
    };
    targets.report = [wiring](const QString& line) {
        if (wiring)
            wiring->showStatus(line);
    };
    targets.readLength = lists.lengthReader();
    return targets;
}

void fill(const Opening& opening, const Targets& targets)
{
    switch (opening.kind) {
    case ArgumentKind::PlayList:
        targets.loadList(opening.name);
        break;
    case ArgumentKind::Track:
        targets.addFile(opening.name);
        break;
    case ArgumentKind::M3uList:
        targets.importList(opening.name);
        break;
    case ArgumentKind::Folder:
        targets.addFolderFiles(opening.name, opening.files);
        break;
    }
}

Probe probeArgument(const QString& argument, const LengthReader& readLength)
{
    const ArgumentKind kind = classify(argument);
    Probe found = probe(kind, argument, folderPatterns(), readLength);
    if (found.opening && kind == ArgumentKind::Folder)
        found.opening->name = folderPath(argument);
    return found;
}

namespace {

void report(const Targets& targets, const QString& argument, const QString& refusal)
{
    if (targets.report)
        targets.report(refusalMessage(argument, refusal));
}

} // namespace

void open(const QString& argument, const Targets& targets, const std::function<void()>& restoreLastList)
{
    openProbed(argument, probeArgument(argument, targets.readLength), targets, restoreLastList);
}

void openProbed(const QString& argument, const Probe& found, const Targets& targets,
                const std::function<void()>& restoreLastList)
{
    if (!found.opening) {
        // The last list stays what it was: restored now, it is written back unchanged at the close.
        if (restoreLastList)
            restoreLastList();
        report(targets, argument, found.refusal);
        return;
    }
    fill(*found.opening, targets);
    targets.play();
}

void openInRunningPlayer(const QString& argument, const Targets& targets, const RunningPlayer& player)
{
    openProbedInRunningPlayer(argument, probeArgument(argument, targets.readLength), targets, player);
}

void openProbedInRunningPlayer(const QString& argument, const Probe& found, const Targets& targets,
                               const RunningPlayer& player)
{
    if (!found.opening) {
        report(targets, argument, found.refusal);
        return;
    }
    if (found.opening->kind == ArgumentKind::Track) {
        // Enqueued, as other players do with a track opened from outside: the user's list stays.
        fill(*found.opening, targets);
        player.playLastEntry();
        return;
    }
    player.startAfresh();
    fill(*found.opening, targets);
    targets.play();
}

} // namespace commandline
