#pragma once

#include "tracklist/TrackMark.h"

#include <QIcon>
#include <array>

// The three state-mark pictures (paused, playing, played), drawn at 32 x 32 on a transparent
// background the first time they are needed. MarkNone has no picture.
class MarkIcons {
public:
    QIcon icon(TrackMark mark) const;
    // The 32 x 32 picture of a mark; a null pixmap for MarkNone.
    static QPixmap draw(TrackMark mark);

private:
    mutable std::array<QIcon, 4> m_cache;
};
