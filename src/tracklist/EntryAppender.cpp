/*
 * Sends each append to the feeder when there is one and otherwise inserts it at once through
 * trackloading::appendNow.
 */
#include "tracklist/EntryAppender.h"

#include "tracklist/AddTracks.h"
#include "tracklist/EntryFeeder.h"

EntryAppender::EntryAppender(TrackListModel& model, TrackLengthReader* lengths, EntryFeeder* feeder)
    : m_model(model), m_lengths(lengths), m_feeder(feeder)
{
}

void EntryAppender::append(const QStringList& texts, const LengthReader& readLength) const
{
    if (m_feeder) {
        m_feeder->append(texts, readLength);
        return;
    }
    trackloading::appendNow(m_model, m_lengths, texts, readLength);
}

void EntryAppender::appendInFolder(const QString& folder, const QStringList& names,
                                   const LengthReader& readLength) const
{
    if (m_feeder) {
        m_feeder->appendInFolder(folder, names, readLength);
        return;
    }
    // Without a feeder the full paths are built here in one go; a feeder joins them chunk by chunk
    // instead.
    QStringList texts;
    texts.reserve(names.size());
    for (const QString& name : names)
        texts.append(AddTracks::joinFolder(folder, name));
    trackloading::appendNow(m_model, m_lengths, texts, readLength);
}

void EntryAppender::finishNow() const
{
    // Without a feeder nothing can be waiting, since each append inserted everything before
    // returning.
    if (m_feeder)
        m_feeder->finishNow();
}
