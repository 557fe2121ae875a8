#include "tracklist/opening/FileKind.h"

#include "platform/FolderListing.h"

namespace opening {

FileKind kindByEnding(const QString& name)
{
    const QString ending = name.right(3).toUpper();
    if (ending == QStringLiteral("M3L"))
        return FileKind::PlayList;
    if (ending == QStringLiteral("M3U") || ending == QStringLiteral("3U8"))
        return FileKind::M3uList;
    if (ending == QStringLiteral("MP3") || ending == QStringLiteral("WAV"))
        return FileKind::Track;
    return FileKind::Other;
}

FileKind fileKind(const QString& path)
{
    if (folderlisting::isFolder(path))
        return FileKind::Folder;
    return kindByEnding(path);
}

} // namespace opening
