/*
 * Converts between the last list's bytes and its caption and entries, and appends a saved list to
 * the track model. restoreFromFile() adds nothing unless the file was read and decoded to at least
 * one line.
 */
#include "app/LastListFile.h"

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
    if (lines.isEmpty())
        return std::nullopt;
    Contents contents;
    // Taking the caption off leaves just the entries. A file with a caption alone gives no entries
    // and still counts as read.
    contents.caption = lines.takeFirst();
    contents.entries = std::move(lines);
    return contents;
}

std::optional<QString> restoreFromFile(const QString& path, TrackListModel& model, bool allowTrackTimeReads,
                                       const LengthReader& readLength)
{
    const std::optional<QByteArray> bytes = textlines::readFile(path);
    if (!bytes)
        return std::nullopt;
    std::optional<Contents> contents = read(*bytes);
    if (!contents)
        return std::nullopt;
    // Counted over the whole file before anything is added: every entry gets a length or none does.
    const bool readLengths = allowTrackTimeReads && trackloading::shortEnoughForLengths(contents->entries.size());
    // An empty reader stands for reading no lengths.
    trackloading::appendTracks(model, contents->entries, readLengths ? readLength : LengthReader{});
    return contents->caption;
}

} // namespace lastlist
