/*
 * Turns a tree of music folders into play-list files, in two stages that share one cancel flag and
 * one progress sink. Walk goes down the tree and collects an album for a folder with usable
 * tracks, together with the paths it had to leave out. makeNamesDistinct then settles name clashes
 * across the whole run. This has to come before writing, because writeLists reads the names in the
 * album folder once and does not add the lists it makes itself. writeLists hands the new lists to
 * a batch and sorts the names by outcome into the summary.
 */
#include "albums/AlbumListMaker.h"

#include "albums/AlbumFolder.h"
#include "files/FileNames.h"
#include "platform/FolderContents.h"
#include "files/NewFile.h"
#include "tracklist/listfiles/ListPaths.h"
#include "tracklist/listfiles/M3lFile.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <set>
#include <utility>

namespace {

constexpr qsizetype kNameBytes = 255; // the longest file name Linux file systems take
const QString kExtension = QStringLiteral(".m3l");

bool isTrack(const QString& name)
{
    return name.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive);
}

// The root may be "/" itself, which already ends in a slash; other folders get one put in between.
QString joined(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// Anchored at the start only and needing a digit: "CD 03 bonus" matches, "Discography" does not.
// The second capture holds the digits that diskNumber reads. The pattern is built once, on first
// use.
const QRegularExpression& diskPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(disk|disc|cd)[ _.-]*(\\d+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

bool holdsLineBreak(const QString& path)
{
    return path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r'));
}

// Compares as a number, so "CD 03" gives 3. Digits too large for an int give 0 and so sort first.
int diskNumber(const QString& name)
{
    return diskPattern().match(name).captured(2).toInt();
}

// Walks a music folder depth first; folders in name order, each folder's disk folders folded into it.
class Walk {
public:
    Walk(const std::atomic<bool>& cancel, const AlbumListMaker::ProgressSink& progress, QString musicFolderName)
        : m_cancel(cancel), m_progress(progress), m_musicFolderName(std::move(musicFolderName))
    {
    }

    void folder(const QString& path, const QStringList& below)
    {
        // Once the flag is set, each pending call returns here at once and the recursion unwinds;
        // albums collected so far stay in the vector.
        if (m_cancel)
            return;
        const std::optional<folderlisting::FolderContents> found = read(path);
        if (!found)
            return;
        // The folder's own tracks come first, before those of its disk folders.
        QStringList tracks = tracksOf(path, found->files);
        QStringList disks;
        QStringList others;
        for (const QString& name : found->folders)
            (AlbumListMaker::isDiskFolder(name) ? disks : others).append(name);
        // Sorting by number puts "CD 2" before "CD 10", which name order would not. The sort is
        // stable, so "CD 1" and "Disk 1" keep the order in which the listing gave them.
        std::stable_sort(disks.begin(), disks.end(),
                         [](const QString& a, const QString& b) { return diskNumber(a) < diskNumber(b); });
        // The contents of the disk folders are kept for the second pass below: read() has marked
        // these folders as seen and would give nothing if asked again.
        std::vector<std::pair<QString, folderlisting::FolderContents>> diskContents;
        for (const QString& disk : disks) {
            const QString diskPath = joined(path, disk);
            if (std::optional<folderlisting::FolderContents> inDisk = read(diskPath)) {
                tracks += tracksOf(diskPath, inDisk->files);
                diskContents.emplace_back(diskPath, std::move(*inDisk));
            }
        }
        // The album is stored before the walk goes deeper, so a parent precedes the albums below
        // it. Its name comes from `below`, which holds no names of disk folders folded in here:
        // "Artist/Album/CD 1/Bonus" is walked as Artist, Album, Bonus and becomes "Album - Bonus".
        if (!tracks.isEmpty())
            albums.push_back({AlbumListMaker::listName(below, m_musicFolderName), tracks});
        // Folders inside a disk folder are albums of their own, named as if they lay beside it.
        for (const auto& [diskPath, inDisk] : diskContents)
            for (const QString& name : inDisk.folders)
                folder(joined(diskPath, name), QStringList(below) << name);
        for (const QString& name : others)
            folder(joined(path, name), QStringList(below) << name);
    }

    std::vector<AlbumListMaker::Album> albums;
    QStringList leftOut;

private:
    // None for a folder that cannot be read or was met before (a link back up the tree).
    std::optional<folderlisting::FolderContents> read(const QString& path)
    {
        std::optional<folderlisting::FolderContents> found = folderlisting::contents(path);
        // Device and inode together identify a folder whatever path led to it; an inode number
        // alone can occur again on another device. The insert fails for a pair already held, which
        // ends link cycles and keeps tracks from being listed twice.
        if (!found || !m_seen.insert({found->device, found->inode}).second)
            return std::nullopt;
        ++m_foldersRead;
        // Reports after 64, 128, 192... folders, so a large tree does not flood the sink. The sink
        // may be empty, and calling an empty std::function would throw.
        if (m_progress && m_foldersRead % 64 == 0)
            m_progress({m_foldersRead, 0, 0});
        return found;
    }

    // A list line cannot hold a line break: a track whose path holds one is left out, and counted.
    QStringList tracksOf(const QString& path, const QStringList& files)
    {
        QStringList tracks;
        for (const QString& name : files) {
            if (!isTrack(name))
                continue;
            // The whole path is tested, not just the name: a line break in a folder's name leaves
            // out all tracks below it.
            const QString track = joined(path, name);
            (holdsLineBreak(track) ? leftOut : tracks).append(track);
        }
        return tracks;
    }

    // Both references point to things owned elsewhere, so a Walk must not outlive the
    // AlbumListMaker that starts it.
    const std::atomic<bool>& m_cancel;
    const AlbumListMaker::ProgressSink& m_progress;
    QString m_musicFolderName;
    std::set<std::pair<dev_t, ino_t>> m_seen;
    int m_foldersRead = 0;
};

// The same name twice in one run (two artists' albums of one title under different genres) gets
// " (2)", " (3)"... so neither album is lost.
void makeNamesDistinct(std::vector<AlbumListMaker::Album>& albums)
{
    // Names are compared in lower case, as writeLists does; two names differing only in case would
    // otherwise clash on a disk that ignores case. The first album in walking order keeps its
    // plain name.
    QSet<QString> taken;
    for (AlbumListMaker::Album& album : albums) {
        const QString stem = albumfolder::displayName(album.listName);
        QString name = album.listName;
        for (int n = 2; taken.contains(name.toLower()); ++n)
            name = AlbumListMaker::safeListName(stem + QStringLiteral(" (%1)").arg(n));
        taken.insert(name.toLower());
        album.listName = name;
    }
}

} // namespace

AlbumListMaker::AlbumListMaker(const std::atomic<bool>& cancel, ProgressSink progress)
    : m_cancel(cancel), m_progress(std::move(progress))
{
}

bool AlbumListMaker::isDiskFolder(const QString& name)
{
    return diskPattern().match(name).hasMatch();
}

QString AlbumListMaker::safeListName(const QString& stem)
{
    // Characters are replaced first, then the ends trimmed, then the length cut. "Side A/B: Live."
    // becomes "Side A_B_ Live" and is returned as "Side A_B_ Live.m3l".
    QString safe;
    safe.reserve(stem.size());
    for (const QChar c : stem) {
        const bool unsafe = c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c);
        safe.append(unsafe ? QLatin1Char('_') : c);
    }
    // A leading dot would hide the list; trailing dots and blanks are dropped by other systems.
    const auto trimmable = [](QChar c) { return c == QLatin1Char('.') || c.isSpace(); };
    while (!safe.isEmpty() && trimmable(safe.front()))
        safe.remove(0, 1);
    while (!safe.isEmpty() && trimmable(safe.back()))
        safe.chop(1);
    if (safe.isEmpty())
        safe = QStringLiteral("Album");
    // Cut whole characters (a surrogate pair or an escaped byte stays whole) until the bytes fit.
    const qsizetype room = kNameBytes - kExtension.size();
    // The limit is 255 less the 4 of the extension, so 251. It is compared with the encoded size,
    // since one character can take several bytes.
    while (filenames::encode(safe).size() > room) {
        safe.chop(safe.size() >= 2 && safe.back().isLowSurrogate() && safe[safe.size() - 2].isHighSurrogate() ? 2 : 1);
        // The cut can fall just behind a blank, which would then stand at the end again.
        while (!safe.isEmpty() && safe.back().isSpace())
            safe.chop(1);
    }
    return safe + kExtension;
}

QString AlbumListMaker::listName(const QStringList& foldersBelow, const QString& musicFolderName)
{
    // Only the last two folders count, so "Rock/Artist/Album" and "Jazz/Artist/Album" both give
    // "Artist - Album"; makeNamesDistinct tells them apart afterwards.
    if (foldersBelow.size() >= 2)
        return safeListName(foldersBelow[foldersBelow.size() - 2] + QStringLiteral(" - ") + foldersBelow.back());
    return safeListName(foldersBelow.isEmpty() ? musicFolderName : foldersBelow.front());
}

AlbumListMaker::Found AlbumListMaker::findAlbums(const QString& musicFolder) const
{
    // One closing slash is dropped before the folder's own name is taken from the path. A lone "/"
    // stays, as chopping it would leave an empty path.
    const QString root =
        musicFolder.size() > 1 && musicFolder.endsWith(QLatin1Char('/')) ? musicFolder.chopped(1) : musicFolder;
    Walk walk(m_cancel, m_progress, listpaths::fileNamePart(root));
    walk.folder(root, {});
    makeNamesDistinct(walk.albums);
    return {std::move(walk.albums), std::move(walk.leftOut)};
}

AlbumListMaker::Summary AlbumListMaker::writeLists(const std::vector<Album>& albums, const QString& albumFolder) const
{
    Summary summary;
    // What a run killed before its commit left here goes first.
    newfile::removeLeftovers(albumFolder, kExtension);
    // Holds lower-case names, so a list counts as present in any letter case. If the folder cannot
    // be listed the set stays empty, and what is already there can then only show up as an
    // AlreadyThere outcome of the batch.
    QSet<QString> existing;
    if (const std::optional<folderlisting::FolderContents> there =
            folderlisting::contents(albumFolder.isEmpty() ? QStringLiteral(".") : albumFolder))
        for (const QString& name : there->files)
            existing.insert(name.toLower());

    // Lists go to disk a hundred at a time, one flush for each hundred rather than one per list.
    constexpr int kBatchSize = 100;
    newfile::Batch batch;
    QStringList batched;
    // Outcome k belongs to name k, so batch.add and batched.append must go in pairs and in the
    // same order, and the names are cleared after each commit.
    const auto commit = [&] {
        const std::vector<newfile::Outcome> outcomes = batch.commit();
        for (std::size_t k = 0; k < outcomes.size(); ++k) {
            switch (outcomes[k]) {
            case newfile::Outcome::Written:
                summary.made.append(batched[qsizetype(k)]);
                break;
            case newfile::Outcome::AlreadyThere:
                summary.leftAlone.append(batched[qsizetype(k)]);
                break;
            case newfile::Outcome::Failed:
                summary.failed.append(batched[qsizetype(k)]);
                break;
            }
        }
        batched.clear();
    };

    const int total = int(albums.size());
    for (int done = 0; done < total; ++done) {
        // Leaves the loop instead of returning, so that the lists waiting in the batch, up to 99
        // of them, still reach the commit at the end.
        if (m_cancel) {
            summary.cancelled = true;
            break;
        }
        const Album& album = albums[std::size_t(done)];
        if (existing.contains(album.listName.toLower())) {
            summary.leftAlone.append(album.listName);
        } else {
            batch.add(albumfolder::filePath(albumFolder, album.listName), m3lfile::write(album.tracks));
            batched.append(album.listName);
            // With 250 new albums this commits after 100 and 200, and the call behind the loop
            // writes the last 50.
            if (batched.size() == kBatchSize)
                commit();
        }
        // Counts albums dealt with, including those skipped and those still waiting in the batch,
        // so it reaches the total unless the run is cancelled.
        if (m_progress)
            m_progress({0, done + 1, total});
    }
    // The lists written before a cancel are kept.
    commit();
    return summary;
}

AlbumListMaker::Summary AlbumListMaker::make(const QString& musicFolder, const QString& albumFolder) const
{
    Found found = findAlbums(musicFolder);
    Summary summary;
    // A cancelled walk may have found only part of an album's tracks, so nothing is written from
    // it.
    if (m_cancel)
        summary.cancelled = true;
    else
        summary = writeLists(found.albums, albumFolder);
    // Set last because the summary from writeLists replaces the whole object; tracks left out are
    // reported even after a cancel.
    summary.leftOut = std::move(found.leftOut);
    return summary;
}
