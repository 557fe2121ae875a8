#include "albums/CoverDiscovery.h"

#include "albums/AlbumFolder.h"
#include "platform/BusyCursor.h"
#include "files/AnyCaseName.h"
#include "files/RegularFile.h"
#include "files/TextLines.h"
#include "tracklist/listfiles/ListPaths.h"

#include <QFile>
#include <QFileInfo>
#include <utility>

namespace {

constexpr QLatin1Char kSeparator('/');

// Regular files only: a folder bearing a picture's name is no picture, and a pipe would block.
bool fileExists(const QString& path)
{
    return !path.isEmpty() && isRegularFile(path);
}

// Every existing candidate replaces the one before it: the last existing one wins. Each name is found in
// any letter case, the exact name first.
QString lastExisting(const QString& folder, const QStringList& names)
{
    const QStringList found = anycase::findFiles(folder, names);
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        if (!it->isEmpty())
            return *it;
    }
    return {};
}

// The folder part of a candidate path ("" for a bare name) and the name after it.
std::pair<QString, QString> splitPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(kSeparator);
    return {path.left(slash + 1), path.mid(slash + 1)};
}

} // namespace

CoverDiscovery::CoverDiscovery() : CoverDiscovery(&CoverDiscovery::readFirstLine) {}

CoverDiscovery::CoverDiscovery(FirstLineReader readFirstLine) : m_readFirstLine(std::move(readFirstLine)) {}

QString CoverDiscovery::ownPicture(const QString& albumFolder, const QString& name)
{
    // The stem may hold a folder of its own when the name does ("sub/Rock.m3l").
    const auto [folder, stem] = splitPath(albumfolder::filePath(albumFolder, albumfolder::displayName(name)));
    return lastExisting(folder, {stem + QStringLiteral(".bmp"), stem + QStringLiteral(".jpg")});
}

CoverDiscovery::FirstTrack CoverDiscovery::firstTrack(const QString& albumFolder, const QString& name) const
{
    const QString listPath = albumfolder::filePath(albumFolder, name);
    QString line = m_readFirstLine(listPath);
    // Must come before isFullPath and coverFolder: the latter counts only "/", so "Album\01.mp3"
    // would otherwise seem to have no folder at all.
    line.replace(QLatin1Char('\\'), kSeparator);
    // A relative track path is relative to the play-list file's folder.
    const QString prefix = listpaths::isFullPath(line) ? QString() : listpaths::folderPrefix(listPath);
    return {line, prefix};
}

QString CoverDiscovery::coverInFolder(const FirstTrack& track)
{
    // The folders are counted in the line as written, not in the prefix put before it.
    const QString folder = coverFolder(track.line);
    if (folder.isEmpty())
        return {};
    return lastExisting(track.prefix + folder, {QStringLiteral("cover.bmp"), QStringLiteral("cover.jpg"),
                                                QStringLiteral("cover_small.bmp"), QStringLiteral("cover_small.jpg")});
}

QString CoverDiscovery::findAlbumCover(const QString& albumFolder, const QString& name) const
{
    const QString own = ownPicture(albumFolder, name);
    if (!own.isEmpty())
        return own;
    // Made only after the own picture was missed, so albums that have one never change the
    // pointer; it lasts until the return.
    BusyCursor busy;
    return coverInFolder(firstTrack(albumFolder, name));
}

std::optional<CoverDiscovery::Source> CoverDiscovery::findCover(const QString& albumFolder, const QString& name) const
{
    if (QString own = ownPicture(albumFolder, name); !own.isEmpty())
        return Source{own};
    const FirstTrack first = firstTrack(albumFolder, name);
    if (first.line.isEmpty())
        return std::nullopt;
    if (QString cover = coverInFolder(first); !cover.isEmpty())
        return Source{cover};

    const QString track = first.prefix + first.line;
    QStringList folders{QFileInfo(track).path() + kSeparator};
    if (const QString above = coverFolder(first.line); !above.isEmpty() && !folders.contains(first.prefix + above))
        folders.append(first.prefix + above);
    for (const QString& folder : folders) {
        const QStringList found = anycase::findFiles(
            folder, {QStringLiteral("folder.jpg"), QStringLiteral("front.jpg"), QStringLiteral("cover.png")});
        for (const QString& picture : found) {
            if (!picture.isEmpty())
                return Source{picture};
        }
    }
    if (fileExists(track))
        return Source{track, true};
    return std::nullopt;
}

QString CoverDiscovery::coverFolder(const QString& trackPath)
{
    // The last character is never looked at: a path ending in "/" names no file.
    if (trackPath.size() < 2)
        return {};
    const qsizetype b1 = trackPath.lastIndexOf(kSeparator, trackPath.size() - 2);
    // Zero is refused too: b1 - 1 would be -1, which lastIndexOf takes as the last character, so
    // the search would start from the wrong end.
    if (b1 < 1)
        return {};
    const qsizetype b2 = trackPath.lastIndexOf(kSeparator, b1 - 1);
    if (b2 < 0)
        return {};
    // For "/Music/Album/Disk 1/01.mp3", b1 is 19 and b2 is 12; the five characters from b2 are
    // "/Disk", so the first 13 are kept: "/Music/Album/". For "/Music/Album/01.mp3", b2 is 6 and
    // "/Albu" does not match, so b1 = 12 gives the same folder.
    const bool discFolder = trackPath.mid(b2, 5).compare(QLatin1String("/DISK"), Qt::CaseInsensitive) == 0;
    return trackPath.left((discFolder ? b2 : b1) + 1);
}

QString CoverDiscovery::readFirstLine(const QString& path)
{
    // Regular files only: opening a pipe named like a play-list would block the window.
    QFile file;
    if (!openRegularFile(file, path))
        return {};
    QByteArray bytes;
    constexpr qint64 kChunk = 4096;
    while (!bytes.contains('\r') && !bytes.contains('\n')) {
        const QByteArray chunk = file.read(kChunk);
        // An empty chunk means the end of the file or a failed read; the error test after the loop
        // tells them apart.
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    // A line cut short by a read error is dropped, since part of a path could name another folder.
    if (file.error() != QFileDevice::NoError)
        return {};
    const std::vector<QByteArrayView> lines = textlines::splitLines(bytes);
    return lines.empty() ? QString() : textlines::decodeLine(lines.front());
}
