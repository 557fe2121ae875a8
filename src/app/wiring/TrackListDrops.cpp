#include "app/wiring/TrackListDrops.h"

#include "app/wiring/ListWiring.h"
#include "files/FileNames.h"
#include "platform/FolderContents.h"
#include "platform/FolderListing.h"
#include "tracklist/AddTracks.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <functional>
#include <set>

TrackListDrops::TrackListDrops(QAbstractItemView& view, commandline::Targets targets, QObject* parent)
    : QObject(parent), m_targets(std::move(targets))
{
    // Drops land on the viewport; one over the header reaches the view itself.
    for (QWidget* widget : {static_cast<QWidget*>(&view), view.viewport()}) {
        widget->setAcceptDrops(true);
        widget->installEventFilter(this);
    }
}

TrackListDrops* TrackListDrops::install(QAbstractItemView& view, ListWiring& lists)
{
    commandline::Targets targets = commandline::listTargets(lists);
    // A dropped track is added as Add File adds it, without reading it twice; one that cannot be played
    // is passed over with a word in the status bar when its turn comes.
    targets.readLength = {};
    return new TrackListDrops(view, std::move(targets), &lists);
}

std::optional<commandline::ArgumentKind> TrackListDrops::kindOf(const QString& path)
{
    using commandline::ArgumentKind;
    if (folderlisting::isFolder(path))
        return ArgumentKind::Folder;
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    if (suffix == QStringLiteral("m3l"))
        return ArgumentKind::PlayList;
    if (suffix == QStringLiteral("m3u") || suffix == QStringLiteral("m3u8"))
        return ArgumentKind::M3uList;
    if (suffix == QStringLiteral("mp3") || suffix == QStringLiteral("wav"))
        return ArgumentKind::Track;
    return std::nullopt;
}

std::vector<TrackListDrops::Album> TrackListDrops::albumsUnder(const QString& folder, const BackgroundWork::Job* job)
{
    std::vector<Album> albums;
    std::set<std::pair<dev_t, ino_t>> seen;
    const std::function<void(const QString&)> walk = [&](const QString& path) {
        if (job && job->stopAsked())
            return;
        const std::optional<folderlisting::FolderContents> contents = folderlisting::contents(path);
        if (!contents || !seen.insert({contents->device, contents->inode}).second)
            return;
        Album album{path, {}};
        for (const QString& name : contents->files) {
            const QString suffix = QFileInfo(name).suffix().toLower();
            if (suffix == QStringLiteral("mp3") || suffix == QStringLiteral("wav"))
                album.files.append(name);
        }
        if (job)
            job->countDone(static_cast<int>(album.files.size()));
        if (!album.files.isEmpty())
            albums.push_back(std::move(album));
        for (const QString& sub : contents->folders)
            walk(AddTracks::joinFolder(path, sub));
    };
    walk(folder);
    return albums;
}

bool TrackListDrops::mayHoldSomething(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return false;
    for (const QUrl& url : data->urls()) {
        const QString path = filenames::localPath(url);
        if (path.isEmpty())
            continue;
        // A track or list name stands for something whether it is a file or a folder.
        const QString suffix = QFileInfo(path).suffix().toLower();
        for (const char* known : {"mp3", "wav", "m3l", "m3u", "m3u8"})
            if (suffix == QLatin1String(known))
                return true;
        if (folderlisting::isFolder(path))
            return true;
    }
    return false;
}

TrackListDrops::Plan TrackListDrops::plan(const QStringList& paths, const LengthReader& readLength,
                                          const BackgroundWork::Job* job)
{
    using commandline::ArgumentKind;
    Plan plan;
    // Tracks dropped one after another go in together: one insertion and one length run, not one each.
    QStringList tracks;
    const auto addTracks = [&] {
        if (tracks.isEmpty())
            return;
        plan.steps.push_back(Step{Step::Kind::Tracks, {}, tracks, std::nullopt});
        tracks.clear();
    };
    for (const QString& path : paths) {
        if (job && job->stopAsked())
            return {};
        const std::optional<ArgumentKind> kind = kindOf(path);
        if (!kind)
            continue;
        if (*kind == ArgumentKind::Folder) {
            addTracks();
            const std::vector<Album> albums = albumsUnder(path, job);
            if (albums.empty())
                plan.refusals.append(commandline::refusalMessage(path, QStringLiteral("holds no MP3 or WAV files")));
            for (const Album& album : albums)
                plan.steps.push_back(Step{Step::Kind::FolderFiles, album.folder, album.files, std::nullopt});
            continue;
        }
        const commandline::Probe found = commandline::probe(*kind, path, commandline::folderPatterns(), readLength);
        if (job)
            job->countDone();
        if (!found.opening) {
            plan.refusals.append(commandline::refusalMessage(path, found.refusal));
            continue;
        }
        if (*kind == ArgumentKind::Track) {
            tracks.append(found.opening->name);
            continue;
        }
        addTracks();
        const bool isList = *kind == ArgumentKind::PlayList || *kind == ArgumentKind::M3uList;
        if (isList && paths.size() > 1)
            plan.steps.push_back(Step{Step::Kind::AppendEntries, {}, found.opening->entries, std::nullopt});
        else
            plan.steps.push_back(Step{Step::Kind::Fill, {}, {}, found.opening});
    }
    addTracks();
    return plan;
}

void TrackListDrops::apply(const Plan& plan, const commandline::Targets& targets)
{
    for (const Step& step : plan.steps) {
        switch (step.kind) {
        case Step::Kind::Tracks:
            if (targets.addFiles) {
                targets.addFiles(step.names);
            } else {
                for (const QString& track : step.names)
                    targets.addFile(track);
            }
            break;
        case Step::Kind::FolderFiles: targets.addFolderFiles(step.folder, step.names); break;
        case Step::Kind::AppendEntries:
            if (targets.appendEntries) {
                targets.appendEntries(step.names);
                break;
            }
            [[fallthrough]];
        case Step::Kind::Fill:
            if (step.opening)
                commandline::fill(*step.opening, targets);
            break;
        }
    }
    if (!plan.refusals.isEmpty() && targets.report)
        targets.report(plan.refusals.join(QStringLiteral("; ")));
}

void TrackListDrops::openDropped(const QStringList& paths, const commandline::Targets& targets)
{
    apply(plan(paths, targets.readLength), targets);
}

bool TrackListDrops::acceptCopy(QDropEvent& event, bool holdsSomething)
{
    if (!(event.possibleActions() & Qt::CopyAction) || !holdsSomething) {
        event.ignore();
        return false;
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return true;
}

bool TrackListDrops::eventFilter(QObject* watched, QEvent* event)
{
    // Every drag event stops here: the view's own drop handling would hand the data to the model.
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto& drag = *static_cast<QDropEvent*>(event);
        m_dragHoldsSomething = mayHoldSomething(drag.mimeData());
        acceptCopy(drag, m_dragHoldsSomething);
        return true;
    }
    case QEvent::DragMove:
        acceptCopy(*static_cast<QDropEvent*>(event), m_dragHoldsSomething);
        return true;
    case QEvent::DragLeave:
        return true;
    case QEvent::Drop: {
        auto& drop = *static_cast<QDropEvent*>(event);
        if (!acceptCopy(drop, mayHoldSomething(drop.mimeData())))
            return true;
        QStringList paths;
        for (const QUrl& url : drop.mimeData()->urls())
            if (const QString path = filenames::localPath(url); !path.isEmpty())
                paths.append(path);
        const LengthReader readLength = m_targets.readLength;
        m_work.run<Plan>([paths, readLength](const BackgroundWork::Job& job) { return plan(paths, readLength, &job); },
                         [this](Plan found) {
                             apply(found, m_targets);
                             emit dropHandled();
                         });
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
