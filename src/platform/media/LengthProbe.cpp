/*
 * Reads a track's length when its file is named, so duration() just returns the stored value.
 */
#include "platform/media/LengthProbe.h"

#include "platform/media/TrackLength.h"

void LengthProbe::setFileName(const QString& path)
{
    m_duration = readTrackSeconds(path);
}
