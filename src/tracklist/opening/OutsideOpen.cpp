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

void append(const Opening& opening, const Targets& targets)
{
    switch (opening.kind) {
    case FileKind::PlayList:
    case FileKind::OtherPlayerList:
        if (targets.appendList)
            targets.appendList(opening.list);
        break;
    case FileKind::Track:
        targets.addFile(opening.name);
        break;
    case FileKind::Folder:
        targets.addFolderFiles(opening.name, opening.files);
        break;
    case FileKind::Other:
        break;
    }
}

namespace {

// The first name that opens, the ones that open after it, and the status lines of those that do not.
struct Sorted {
    const Opening* first = nullptr;
    QList<const Opening*> rest;
    QStringList refusals;

    explicit Sorted(const QList<Looked>& names)
    {
        for (const Looked& looked : names) {
            if (!looked.found.opening)
                refusals.append(refusalMessage(looked.argument, looked.found.refusal));
            else if (!first)
                first = &*looked.found.opening;
            else
                rest.append(&*looked.found.opening);
        }
    }
    // After play has started, so that nothing appended is started and passed over.
    void appendRest(const Targets& targets) const
    {
        for (const Opening* opening : rest)
            append(*opening, targets);
    }
    void report(const Targets& targets) const
    {
        if (targets.report)
            for (const QString& line : refusals)
                targets.report(line);
    }
};

} // namespace

void openAtStart(const QList<Looked>& names, const Targets& targets, const std::function<void()>& restoreLastList)
{
    const Sorted sorted(names);
    if (!sorted.first) {
        // The last list stays what it was: restored now, it is written back unchanged at the close.
        if (restoreLastList)
            restoreLastList();
    } else {
        fill(*sorted.first, targets);
        targets.play();
        sorted.appendRest(targets);
    }
    sorted.report(targets);
}

void openInRunningPlayer(const QList<Looked>& names, const Targets& targets, const RunningPlayer& player)
{
    const Sorted sorted(names);
    if (sorted.first && sorted.first->kind == FileKind::Track) {
        // Enqueued, as other players do with a track opened from outside: the user's list stays.
        fill(*sorted.first, targets);
        player.playLastEntry();
        sorted.appendRest(targets);
    } else if (sorted.first) {
        player.startAfresh();
        fill(*sorted.first, targets);
        targets.play();
        sorted.appendRest(targets);
    }
    sorted.report(targets);
}

} // namespace opening
