#include "tracklist/opening/Probe.h"

#include "files/FileNames.h"
#include "files/RegularFile.h"
#include "platform/FolderListing.h"
#include "tracklist/AddFolderWindow.h"
#include "tracklist/ListLoader.h"
#include "tracklist/listfiles/M3lFile.h"
#include "tracklist/listfiles/OtherPlayerList.h"

#include <algorithm>
#include <sys/stat.h>

namespace opening {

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

Probe probeList(FileKind kind, const QString& name)
{
    if (!isRegularFile(name))
        return refused(exists(name) ? QStringLiteral("cannot be read") : QStringLiteral("not found"));
    std::optional<ListFileContents> contents =
        kind == FileKind::PlayList ? ListLoader::readFile(name, &m3lfile::read)
                                    : ListLoader::readFile(name, otherplayerlist::readerFor(name));
    if (!contents)
        return refused(QStringLiteral("cannot be read"));
    if (contents->entries.isEmpty())
        return refused(QStringLiteral("holds no tracks"));
    // The player plays files only: an entry naming a stream (http://...) has nothing to play either.
    if (std::none_of(contents->entries.cbegin(), contents->entries.cend(),
                     [](const QString& entry) { return isRegularFile(entry); }))
        return refused(QStringLiteral("holds no file that exists"));
    return {Opening{kind, name, {}, std::move(*contents)}, {}};
}

Probe probeTrack(const QString& name, const LengthReader& readLength)
{
    if (!isRegularFile(name))
        return refused(exists(name) ? QStringLiteral("not a file") : QStringLiteral("not found"));
    if (readLength && readLength(name).isEmpty())
        return refused(QStringLiteral("cannot be played"));
    return {Opening{FileKind::Track, name, {}, {}}, {}};
}

Probe probeFolder(const QString& name)
{
    if (!folderlisting::isFolder(name))
        return refused(exists(name) ? QStringLiteral("not an MP3, WAV or list file") : QStringLiteral("not found"));
    // A name that is no folder cannot be listed, so it adds nothing rather than the files of the working folder.
    // The command-line open takes a folder's MP3 files only (its WAV files stay out); a drop takes what Add Dir
    // takes, through its own plan.
    QStringList files = folderlisting::files(name, {QStringLiteral("*.mp3")});
    if (files.isEmpty())
        return refused(QStringLiteral("holds no MP3 files"));
    const QString prefix = name == QStringLiteral("/") ? name : name + QLatin1Char('/');
    return {Opening{FileKind::Folder, prefix, std::move(files), {}}, {}};
}

} // namespace

Probe probe(const QString& name, FileKind kind, const LengthReader& readLength)
{
    switch (kind) {
    case FileKind::PlayList:
    case FileKind::OtherPlayerList:
        return probeList(kind, name);
    case FileKind::Track:
        return probeTrack(name, readLength);
    case FileKind::Folder:
    case FileKind::Other:
        break;
    }
    return probeFolder(name);
}

Probe probe(const QString& name, const LengthReader& readLength)
{
    return probe(name, fileKind(name), readLength);
}

QString refusalMessage(const QString& name, const QString& refusal)
{
    return QStringLiteral("NOT OPENED: %1 (%2)").arg(filenames::displayed(name), refusal);
}

} // namespace opening
