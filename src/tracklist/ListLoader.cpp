/*
 * Reads a list file into the track list, or takes contents already read, and appends the entries
 * through the appender. Both load() forms first show a given title over an emptied list and then
 * end in add(), where the title the contents carry and the choice about lengths are handled;
 * restoreLastList() is a load without a title, so it only adds.
 */
#include "tracklist/ListLoader.h"

#include "files/TextLines.h"
#include "tracklist/TrackListModel.h"
#include "tracklist/listfiles/LastListFile.h"

ListLoader::ListLoader(EntryAppender& entries, LengthReader readLength, TitleSink setTitle)
    : m_entries(entries), m_readLength(std::move(readLength)), m_setTitle(std::move(setTitle))
{
}

std::optional<ListFileContents> ListLoader::readFile(const QString& path, const ListFileReader& read)
{
    const std::optional<QByteArray> bytes = textlines::readFile(path);
    if (!bytes)
        return std::nullopt;
    return read(*bytes, path);
}

bool ListLoader::load(const Request& request)
{
    if (request.title)
        showTitleOnEmptyList(*request.title);
    const std::optional<ListFileContents> contents = readFile(request.path, request.read);
    if (!contents)
        return false;
    // A title inside the contents is shown after the requested one and so replaces it.
    add(*contents, request.lengthReadsAllowed);
    return true;
}

void ListLoader::load(const ListFileContents& contents, const std::optional<QString>& title, bool lengthReadsAllowed)
{
    if (title)
        showTitleOnEmptyList(*title);
    add(contents, lengthReadsAllowed);
}

void ListLoader::showTitleOnEmptyList(const QString& title)
{
    m_setTitle(title);
    m_entries.model().clear();
}

bool ListLoader::restoreLastList(const QString& path, bool allowTrackTimeReads)
{
    return load(
        {.path = path, .read = &lastlist::read, .title = std::nullopt, .lengthReadsAllowed = allowTrackTimeReads});
}

void ListLoader::add(const ListFileContents& contents, bool lengthReadsAllowed)
{
    if (contents.title)
        m_setTitle(*contents.title);
    // The whole file is counted before anything is added: every entry gets a length or none does.
    const bool readLengths = lengthReadsAllowed && contents.countedLines < kLengthReadLineLimit;
    // An empty LengthReader means no lengths: 59 counted lines still get them, 60 do not.
    m_entries.append(contents.entries, readLengths ? m_readLength : LengthReader{});
}
