#include "tracklist/opening/OutsideOpen.h"

namespace opening {

void fill(const Opening& opening, const Targets& targets)
{
    switch (opening.kind) {
    case FileKind::PlayList:
        targets.loadList(opening.name, opening.list);
        break;
    case FileKind::Track:
        targets.addFile(opening.name);
        break;
    case FileKind::OtherPlayerList:
        targets.importList(opening.name, opening.list);
        break;
    case FileKind::Folder:
        targets.addFolderFiles(opening.name, opening.files);
        break;
    case FileKind::Other:
        break;
    }
}

namespace {

void report(const Targets& targets, const QString& argument, const QString& refusal)
{
    if (targets.report)
        targets.report(refusalMessage(argument, refusal));
}

} // namespace

void openAtStart(const QString& argument, const Probe& found, const Targets& targets,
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

void openInRunningPlayer(const QString& argument, const Probe& found, const Targets& targets,
                         const RunningPlayer& player)
{
    if (!found.opening) {
        report(targets, argument, found.refusal);
        return;
    }
    if (found.opening->kind == FileKind::Track) {
        // Enqueued, as other players do with a track opened from outside: the user's list stays.
        fill(*found.opening, targets);
        player.playLastEntry();
        return;
    }
    player.startAfresh();
    fill(*found.opening, targets);
    targets.play();
}

} // namespace opening
