#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TrackListModel;

// A file's length text for the Length column ("3:05"), empty when it cannot be read.
// Opens the file synchronously on the UI thread.
using LengthReader = std::function<QString(const QString& path)>;

namespace trackloading {

// Appends the texts in one model insertion, then sets each new entry's Length from `readLength`
// when it is set, showing the busy pointer meanwhile.
void appendTracks(TrackListModel& model, const QStringList& texts, const LengthReader& readLength);

} // namespace trackloading
