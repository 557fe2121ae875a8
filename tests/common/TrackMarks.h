#pragma once

#include "tracklist/TrackListModel.h"

#include <QString>

// A track list's marks written as one character per entry: '-' none, 'u' paused, 'p' playing, 'x' played.

inline QString marksOf(const TrackListModel& model)
{
    QString s;
    for (int i = 1; i <= model.count(); ++i)
        s += QString("-upx").at(model.mark(i));
    return s;
}

// Appends one entry per character, named /music/1.mp3, /music/2.mp3, ..., each with the mark it names.
inline void addMarkedEntries(TrackListModel& model, const QString& marks)
{
    const int first = model.count() + 1;
    for (int i = 0; i < marks.size(); ++i) {
        model.addEntry(QString("/music/%1.mp3").arg(first + i));
        model.setMark(first + i, static_cast<TrackMark>(QString("-upx").indexOf(marks[i])));
    }
}
