#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TrackLengthReader;
class TrackListModel;

// A file's length text for the Length column ("3:05"), empty when it cannot be read.
// Opens the file synchronously on the thread that calls it.
using LengthReader = std::function<QString(const QString& path)>;

namespace trackloading {

// Appends the texts in one model insertion, then, when `readLength` is set, has each new entry's
// Length read: off the UI thread by `lengths` when given (the cells fill as results arrive), otherwise
// at once under the busy pointer. The step under EntryAppender and EntryFeeder; commands use those.
void appendNow(TrackListModel& model, TrackLengthReader* lengths, const QStringList& texts,
               const LengthReader& readLength);

} // namespace trackloading
