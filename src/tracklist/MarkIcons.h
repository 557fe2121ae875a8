#pragma once

#include "tracklist/TrackMark.h"

#include <QIcon>
#include <array>

// The three state-mark pictures (paused, playing, played), drawn at 32 x 32 on a transparent
// background the first time they are needed.
class MarkIcons {
public:
    // The mark's icon; MarkNone's is a blank one of the same size, so a list that shows these
    // keeps its text in one place whether a row has a mark or not.
    QIcon icon(TrackMark mark) const;
    // The 32 x 32 picture of a mark; a null pixmap for MarkNone.
    static QPixmap draw(TrackMark mark);

private:
    mutable std::array<QIcon, 4> m_cache;
};
