#include "albums/AlbumFolder.h"

namespace albumfolder {

namespace {
constexpr QLatin1Char kSeparator('/');
constexpr qsizetype kExtensionLength = 4; // ".m3l"
} // namespace

QString fromChosenFolder(const QString& folder)
{
    return folder.endsWith(kSeparator) ? folder : folder + kSeparator;
}

QString filePath(const QString& albumFolder, const QString& name)
{
    if (albumFolder.isEmpty() || albumFolder.endsWith(kSeparator))
        return albumFolder + name;
    return albumFolder + kSeparator + name;
}

QStringList listAlbums(const QString& albumFolder, const folderlisting::ListingProgress& progress)
{
    // Files only: a folder or a pipe named like a list is no album (opening a pipe would block).
    return folderlisting::files(albumFolder.isEmpty() ? QStringLiteral(".") : albumFolder, {QStringLiteral("*.m3l")},
                                folderlisting::Hidden::LeftOut, progress);
}

QString displayName(const QString& albumName)
{
    return albumName.left(qMax<qsizetype>(0, albumName.size() - kExtensionLength));
}

} // namespace albumfolder
