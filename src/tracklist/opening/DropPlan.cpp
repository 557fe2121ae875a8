/*
 * Turns dropped names into work in two stages, so that the slow looking can be done away from the
 * UI thread. planDrop examines each name, walking folders with albumsUnder and opening files
 * through probe, and records steps and refusals without using a target. applyDrop then carries out
 * the steps in order through the targets and reports the refusals last, joined into one message.
 */
#include "tracklist/opening/DropPlan.h"

#include "files/FileNames.h"
#include "platform/FolderContents.h"
#include "platform/FolderListing.h"
#include "tracklist/AddTracks.h"

#include <QMimeData>
#include <QUrl>
#include <functional>
#include <set>

namespace opening {

std::vector<Album> albumsUnder(const QString& folder, const BackgroundWork::Job* job)
{
    std::vector<Album> albums;
    // Device and inode identify a folder whatever path led to it, so a link back to a parent ends
    // that branch instead of looping.
    std::set<std::pair<dev_t, ino_t>> seen;
    const std::function<void(const QString&)> walk = [&](const QString& path) {
        if (job && job->stopAsked())
            return;
        const std::optional<folderlisting::FolderContents> contents = folderlisting::contents(path);
        if (!contents || !seen.insert({contents->device, contents->inode}).second)
            return;
        Album album{path, {}};
        for (const QString& name : contents->files)
            if (kindByEnding(name) == FileKind::Track)
                album.files.append(name);
        if (job)
            job->countDone(static_cast<int>(album.files.size()));
        // A folder without tracks of its own adds no album, yet its subfolders are still walked.
        if (!album.files.isEmpty())
            albums.push_back(std::move(album));
        for (const QString& sub : contents->folders)
            walk(AddTracks::joinFolder(path, sub));
    };
    walk(folder);
    return albums;
}

bool mayHoldSomething(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return false;
    for (const QUrl& url : data->urls()) {
        const QString path = filenames::localPath(url);
        if (path.isEmpty())
            continue;
        // A track or list name stands for something whether it is a file or a folder.
        if (kindByEnding(path) != FileKind::Other || folderlisting::isFolder(path))
            return true;
    }
    return false;
}

DropPlan planDrop(const QStringList& paths, const LengthReader& readLength, const BackgroundWork::Job* job)
{
    DropPlan plan;
    // Tracks dropped one after another go in together: one run and one length run, not one each.
    QStringList tracks;
    const auto addTracks = [&] {
        if (tracks.isEmpty())
            return;
        plan.steps.push_back(DropStep{DropStep::Kind::Tracks, {}, tracks, std::nullopt});
        tracks.clear();
    };
    for (const QString& path : paths) {
        // A stop seen here discards the steps gathered so far.
        if (job && job->stopAsked())
            return {};
        const FileKind kind = fileKind(path);
        if (kind == FileKind::Other)
            continue;
        if (kind == FileKind::Folder) {
            // The waiting tracks become a step before the folder's own steps: a.mp3, a folder with
            // one album, then b.mp3 give three steps in that order.
            addTracks();
            const std::vector<Album> albums = albumsUnder(path, job);
            if (albums.empty())
                plan.refusals.append(refusalMessage(path, QStringLiteral("holds no MP3 or WAV files")));
            for (const Album& album : albums)
                plan.steps.push_back(DropStep{DropStep::Kind::FolderFiles, album.folder, album.files, std::nullopt});
            continue;
        }
        Probe found = probe(path, kind, readLength);
        if (job)
            job->countDone();
        // A refused name does not end a run of tracks: a.mp3, a refused list, then b.mp3 still
        // make one Tracks step.
        if (!found.opening) {
            plan.refusals.append(refusalMessage(path, found.refusal));
            continue;
        }
        if (kind == FileKind::Track) {
            tracks.append(found.opening->name);
            continue;
        }
        addTracks();
        // The size counts every dropped name, even those left out or refused, so one list dropped
        // together with a text file is appended.
        const DropStep::Kind step = paths.size() > 1 ? DropStep::Kind::AppendList : DropStep::Kind::Fill;
        plan.steps.push_back(DropStep{step, {}, {}, std::move(found.opening)});
    }
    // The last run of tracks has no later name to trigger its step.
    addTracks();
    return plan;
}

void applyDrop(const DropPlan& plan, const Targets& targets)
{
    for (const DropStep& step : plan.steps) {
        switch (step.kind) {
        case DropStep::Kind::Tracks:
            // With no addFiles target the tracks go in one by one, so addFile must then be set.
            if (targets.addFiles) {
                targets.addFiles(step.names);
            } else {
                for (const QString& track : step.names)
                    targets.addFile(track);
            }
            break;
        case DropStep::Kind::FolderFiles:
            targets.addFolderFiles(step.folder, step.names);
            break;
        case DropStep::Kind::AppendList:
            // A list meant for appending is handed to fill instead when no appendList target is
            // set.
            if (targets.appendList && step.opening) {
                targets.appendList(step.opening->list);
                break;
            }
            [[fallthrough]];
        case DropStep::Kind::Fill:
            if (step.opening)
                fill(*step.opening, targets);
            break;
        }
    }
    if (!plan.refusals.isEmpty() && targets.report)
        targets.report(plan.refusals.join(QStringLiteral("; ")));
}

} // namespace opening
