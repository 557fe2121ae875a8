/*
 * Reads .pls lines in one pass, gathering the numbered file keys in a map, then turns the map into
 * entries through the .m3u path rules.
 */
#include "tracklist/listfiles/PlsFile.h"

#include "tracklist/listfiles/M3uFile.h"

#include <map>

namespace plsfile {

std::optional<ListFileContents> read(const QByteArray& bytes, const QString& listPath)
{
    const QStringList lines = m3ufile::textLines(bytes, listPath);
    bool inPlaylist = true; // until a section starts
    // Sorted by number, so File10 follows File2 wherever their lines stand; a repeated number
    // keeps its last non-empty value.
    std::map<long long, QString> files;
    for (const QString& line : lines) {
        const QString text = line.trimmed();
        if (text.startsWith(QLatin1Char('['))) {
            inPlaylist = text.compare(QStringLiteral("[playlist]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        // The first "=" splits the line, so a value may hold more of them.
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        if (!inPlaylist || equals < 0)
            continue;
        const QString key = text.left(equals).trimmed();
        if (!key.startsWith(QStringLiteral("File"), Qt::CaseInsensitive))
            continue;
        bool numbered = false;
        // Skips the four characters of "File"; a bare "File" or "Filename" yields no number and is
        // passed over.
        const long long number = key.mid(4).toLongLong(&numbered);
        const QString value = text.mid(equals + 1).trimmed();
        if (numbered && !value.isEmpty())
            files[number] = value;
    }
    ListFileContents contents;
    contents.countedLines = lines.size();
    for (const auto& [number, value] : files)
        contents.entries.append(m3ufile::entryPath(value, listPath));
    return contents;
}

} // namespace plsfile
