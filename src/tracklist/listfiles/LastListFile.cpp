/*
 * Packs the caption and the entries into one run of lines and unpacks them by position: line one
 * is the caption, whatever it says.
 */
#include "tracklist/listfiles/LastListFile.h"

#include "files/TextLines.h"

namespace lastlist {

QByteArray write(const QString& caption, const QStringList& entries)
{
    QStringList lines;
    lines.reserve(entries.size() + 1);
    lines.append(caption);
    lines.append(entries);
    return textlines::encodeLines(lines);
}

std::optional<ListFileContents> read(const QByteArray& bytes, const QString&)
{
    QStringList lines = textlines::decodeLines(bytes);
    if (lines.isEmpty())
        return std::nullopt;
    QString caption = lines.takeFirst();
    // Counted after the caption is taken and before lines is moved from: 3 lines give 2.
    const qsizetype count = lines.size();
    return ListFileContents{std::move(lines), count, std::move(caption)};
}

} // namespace lastlist
