/*
 * Adds the entries to the model first and fetches their lengths second, since each length is
 * stored by the index the insertion handed back.
 */
#include "tracklist/TrackLoading.h"

#include "platform/BusyCursor.h"
#include "tracklist/TrackLengthReader.h"
#include "tracklist/TrackListModel.h"

namespace trackloading {

void appendNow(TrackListModel& model, TrackLengthReader* lengths, const QStringList& texts,
               const LengthReader& readLength)
{
    const int first = model.addEntries(texts);
    if (!readLength || texts.isEmpty())
        return;
    if (lengths) {
        lengths->read(first, static_cast<int>(texts.size()), readLength);
        return;
    }
    BusyCursor busy;
    // Text i belongs to entry first + i; the files are read one after another on the calling
    // thread.
    for (qsizetype i = 0; i < texts.size(); ++i)
        model.setLength(first + static_cast<int>(i), readLength(texts[i]));
}

} // namespace trackloading
