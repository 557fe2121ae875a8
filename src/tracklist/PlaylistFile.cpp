/*
 * Turns play-list bytes into track paths and back, leaving line splitting and encoding to
 * textlines. Reading rewrites the entries and writing does not, so a relative entry that is read
 * and written again comes out with its folder in front.
 */
#include "tracklist/PlaylistFile.h"

#include "platform/TextLines.h"

namespace playlistfile {

bool isFullPath(const QString& text)
{
    return text.startsWith(QLatin1Char('/')) || (text.size() >= 2 && text[1] == QLatin1Char(':'));
}

QString folderPrefix(const QString& path)
{
    // Without a "/" lastIndexOf() gives -1, and the + 1 makes that a length of 0.
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString fileNamePart(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QStringList readEntries(const QByteArray& bytes, const QString& listPath)
{
    const QString prefix = folderPrefix(listPath);
    QStringList entries = textlines::decodeLines(bytes);
    for (QString& entry : entries) {
        // Slashes are converted first, so that "\music\a.mp3" already begins with "/" when
        // isFullPath() tests it and gets no prefix.
        entry.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!isFullPath(entry))
            entry.prepend(prefix);
    }
    return entries;
}

QByteArray write(const QStringList& entries)
{
    return textlines::encodeLines(entries);
}

} // namespace playlistfile
