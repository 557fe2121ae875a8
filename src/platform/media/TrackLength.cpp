/*
 * Measures a track with a probe local to each call, then formats its duration as text.
 */
#include "platform/media/TrackLength.h"

#include "platform/TimeFormat.h"
#include "platform/media/LengthProbe.h"

QString readTrackLength(const QString& path)
{
    LengthProbe probe;
    probe.setFileName(path);
    if (probe.duration() <= 0.0)
        return {};
    return formatTrackTime(probe.duration());
}
