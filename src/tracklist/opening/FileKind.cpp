/*
 * Sorts a path by the end of its name, after fileKind has first asked whether it is a folder.
 */
#include "tracklist/opening/FileKind.h"

#include "platform/FolderListing.h"
#include "tracklist/listfiles/OtherPlayerList.h"

namespace opening {

FileKind kindByEnding(const QString& name)
{
    // Three characters without the dot, so "songmp3" counts as a track too.
    const QString ending = name.right(3).toUpper();
    if (ending == QStringLiteral("M3L"))
        return FileKind::PlayList;
    if (otherplayerlist::isOne(name))
        return FileKind::OtherPlayerList;
    if (ending == QStringLiteral("MP3") || ending == QStringLiteral("WAV"))
        return FileKind::Track;
    return FileKind::Other;
}

FileKind fileKind(const QString& path)
{
    // Asked first, so a folder named "Live.mp3" is taken as a folder, not a track.
    if (folderlisting::isFolder(path))
        return FileKind::Folder;
    return kindByEnding(path);
}

} // namespace opening
