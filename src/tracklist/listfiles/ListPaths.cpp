/*
 * Text rules for the paths in list files, plus one look-up, in existingAsWritten, of whether a
 * path names a file.
 */
#include "tracklist/listfiles/ListPaths.h"

#include "files/FileNames.h"

namespace listpaths {

bool isFullPath(const QString& text)
{
    // The size test keeps text[1] in range for empty and one-character lines.
    return text.startsWith(QLatin1Char('/')) || (text.size() >= 2 && text[1] == QLatin1Char(':'));
}

QString folderPrefix(const QString& path)
{
    // Without a "/", lastIndexOf gives -1 and the prefix is left(0), which is empty;
    // "/lists/a.m3l" gives "/lists/".
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString fileNamePart(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString resolved(const QString& line, const QString& listPath)
{
    return isFullPath(line) ? line : folderPrefix(listPath) + line;
}

std::optional<QString> existingAsWritten(const QString& line, const QString& listPath)
{
    if (!line.contains(QLatin1Char('\\')))
        return std::nullopt;
    QString path = resolved(line, listPath);
    if (!filenames::namesFile(path))
        return std::nullopt;
    return path;
}

} // namespace listpaths
