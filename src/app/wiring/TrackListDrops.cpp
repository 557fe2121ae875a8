#include "app/wiring/TrackListDrops.h"

#include "app/wiring/ListWiring.h"
#include "platform/FileNames.h"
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

QStringList TrackListDrops::droppablePaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        const QString path = filenames::localPath(url);
        if (!path.isEmpty() && kindOf(path))
            paths.append(path);
    }
    return paths;
}

std::vector<TrackListDrops::Album> TrackListDrops::albumsUnder(const QString& folder)
{
    std::vector<Album> albums;
    std::set<std::pair<dev_t, ino_t>> seen;
    const std::function<void(const QString&)> walk = [&](const QString& path) {
        const std::optional<folderlisting::FolderContents> contents = folderlisting::contents(path);
        if (!contents || !seen.insert({contents->device, contents->inode}).second)
            return;
        Album album{path, {}};
        for (const QString& name : contents->files) {
            const QString suffix = QFileInfo(name).suffix().toLower();
            if (suffix == QStringLiteral("mp3") || suffix == QStringLiteral("wav"))
                album.files.append(name);
        }
        if (!album.files.isEmpty())
            albums.push_back(std::move(album));
        for (const QString& sub : contents->folders)
            walk(AddTracks::joinFolder(path, sub));
    };
    walk(folder);
    return albums;
}

void TrackListDrops::openDropped(const QStringList& paths, const commandline::Targets& targets)
{
    using commandline::ArgumentKind;
    QStringList refusals;
    // Tracks dropped one after another go in together: one insertion and one length run, not one each.
    QStringList tracks;
    const auto addTracks = [&] {
        if (tracks.isEmpty())
            return;
        if (targets.addFiles) {
            targets.addFiles(tracks);
        } else {
            for (const QString& track : tracks)
                targets.addFile(track);
        }
        tracks.clear();
    };
    for (const QString& path : paths) {
        const std::optional<ArgumentKind> kind = kindOf(path);
        if (!kind)
            continue;
        if (*kind == ArgumentKind::Folder) {
            addTracks();
            const std::vector<Album> albums = albumsUnder(path);
            if (albums.empty())
                refusals.append(commandline::refusalMessage(path, QStringLiteral("holds no MP3 or WAV files")));
            for (const Album& album : albums)
                targets.addFolderFiles(album.folder, album.files);
            continue;
        }
        const commandline::Probe found =
            commandline::probe(*kind, path, commandline::folderPatterns(), targets.readLength);
        if (!found.opening) {
            refusals.append(commandline::refusalMessage(path, found.refusal));
            continue;
        }
        if (*kind == ArgumentKind::Track) {
            tracks.append(found.opening->name);
            continue;
        }
        addTracks();
        const bool isList = *kind == ArgumentKind::PlayList || *kind == ArgumentKind::M3uList;
        if (isList && paths.size() > 1 && targets.appendEntries)
            targets.appendEntries(found.opening->entries);
        else
            commandline::fill(*found.opening, targets);
    }
    addTracks();
    if (!refusals.isEmpty() && targets.report)
        targets.report(refusals.join(QStringLiteral("; ")));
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
        m_dragHoldsSomething = !droppablePaths(drag.mimeData()).isEmpty();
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
        const QStringList paths = droppablePaths(drop.mimeData());
        if (!acceptCopy(drop, !paths.isEmpty()))
            return true;
        openDropped(paths, m_targets);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
