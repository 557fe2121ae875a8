/*
 * Adds tracks to the model and arranges for their lengths to be read. A feeder, when the model has
 * one, takes over the whole job; otherwise both append functions end in appendNow(), which adds
 * the rows first and then reads lengths in the background or on the calling thread.
 */
#include "tracklist/TrackLoading.h"

#include "platform/BusyCursor.h"
#include "tracklist/AddTracks.h"
#include "tracklist/EntryFeeder.h"
#include "tracklist/TrackLengthReader.h"
#include "tracklist/TrackListModel.h"

namespace trackloading {

void appendTracks(TrackListModel& model, const QStringList& texts, const LengthReader& readLength)
{
    if (EntryFeeder* feeder = model.entryFeeder()) {
        feeder->append(texts, readLength);
        return;
    }
    appendNow(model, texts, readLength);
}

void appendFolderTracks(TrackListModel& model, const QString& folder, const QStringList& names,
                        const LengthReader& readLength)
{
    if (EntryFeeder* feeder = model.entryFeeder()) {
        feeder->appendInFolder(folder, names, readLength);
        return;
    }
    QStringList texts;
    texts.reserve(names.size());
    for (const QString& name : names)
        texts.append(AddTracks::joinFolder(folder, name));
    appendNow(model, texts, readLength);
}

void appendNow(TrackListModel& model, const QStringList& texts, const LengthReader& readLength)
{
    // The entries must exist before any length is asked for: the reader checks the indexes against
    // the model and turns the first into an id.
    const int first = model.addEntries(texts);
    if (!readLength || texts.isEmpty())
        return;
    if (TrackLengthReader* reader = model.backgroundLengths()) {
        reader->read(first, static_cast<int>(texts.size()), readLength);
        return;
    }
    BusyCursor busy;
    // With first = 4, texts[0] fills entry 4 and texts[1] entry 5. Each file is opened on this
    // thread, so the call returns only after the last one.
    for (qsizetype i = 0; i < texts.size(); ++i)
        model.setLength(first + static_cast<int>(i), readLength(texts[i]));
}

} // namespace trackloading
