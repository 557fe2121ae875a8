/*
 * Reads a play-list by turning each line into a path in place, and writes entries back without
 * that step, so resolved paths are saved as they stand.
 */
#include "tracklist/listfiles/M3lFile.h"

#include "files/TextLines.h"
#include "tracklist/listfiles/ListPaths.h"

namespace m3lfile {

std::optional<ListFileContents> read(const QByteArray& bytes, const QString& listPath)
{
    QStringList entries = textlines::decodeLines(bytes);
    for (QString& entry : entries) {
        // Must see the line before replace alters it in place. When no such file exists,
        // "Rock\a.mp3" in /lists/x.m3l becomes "/lists/Rock/a.mp3".
        if (std::optional<QString> named = listpaths::existingAsWritten(entry, listPath))
            entry = std::move(*named);
        else
            entry = listpaths::resolved(entry.replace(QLatin1Char('\\'), QLatin1Char('/')), listPath);
    }
    const qsizetype count = entries.size();
    return ListFileContents{std::move(entries), count, std::nullopt};
}

QByteArray write(const QStringList& entries)
{
    return textlines::encodeLines(entries);
}

QString windowTitle(const QString& listPath)
{
    return QStringLiteral("Quorvane - [") + listpaths::fileNamePart(listPath) + QLatin1Char(']');
}

} // namespace m3lfile
