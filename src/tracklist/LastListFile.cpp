/*
 * Stores a caption and the track entries as lines of text, caption first, and restores them
 * through a ListLoader. readListFile adapts read to the loader's reader type.
 */
#include "tracklist/LastListFile.h"

#include "platform/TextLines.h"

namespace lastlist {

QByteArray write(const QString& caption, const QStringList& entries)
{
    QStringList lines;
    lines.reserve(entries.size() + 1);
    lines.append(caption);
    lines.append(entries);
    return textlines::encodeLines(lines);
}

std::optional<Contents> read(QByteArrayView bytes)
{
    QStringList lines = textlines::decodeLines(bytes);
    // A caption with no entries after it is still a valid, empty list; only bytes without any line
    // are rejected.
    if (lines.isEmpty())
        return std::nullopt;
    Contents contents;
    contents.caption = lines.takeFirst();
    contents.entries = std::move(lines);
    return contents;
}

std::optional<ListFileContents> readListFile(const QByteArray& bytes, const QString&)
{
    std::optional<Contents> contents = read(bytes);
    if (!contents)
        return std::nullopt;
    // Counted before the entries are moved out below.
    const qsizetype count = contents->entries.size();
    return ListFileContents{std::move(contents->entries), count, std::move(contents->caption)};
}

bool restoreFromFile(ListLoader& loader, const QString& path, bool allowTrackTimeReads)
{
    // With no title given, the loader keeps the present entries and shows the file's caption once
    // it is read.
    return loader.load(
        {.path = path, .read = &readListFile, .title = std::nullopt, .lengthReadsAllowed = allowTrackTimeReads});
}

} // namespace lastlist
