#include "tracklist/ListLoader.h"

#include "files/TextLines.h"
#include "tracklist/TrackListModel.h"

ListLoader::ListLoader(TrackListModel& model, LengthReader readLength, TitleSink setTitle)
    : m_model(model), m_readLength(std::move(readLength)), m_setTitle(std::move(setTitle))
{
}

bool ListLoader::load(const Request& request)
{
    if (request.title) {
        m_setTitle(*request.title);
        m_model.clear();
    }
    const std::optional<QByteArray> bytes = textlines::readFile(request.path);
    if (!bytes)
        return false;
    const std::optional<ListFileContents> contents = request.read(*bytes, request.path);
    if (!contents)
        return false;
    if (contents->title)
        m_setTitle(*contents->title);
    // The whole file is counted before anything is added: every entry gets a length or none does.
    const bool readLengths = request.lengthReadsAllowed && contents->countedLines < kLengthReadLineLimit;
    trackloading::appendTracks(m_model, contents->entries, readLengths ? m_readLength : LengthReader{});
    return true;
}
