#pragma once

class QProgressBar;

namespace look {

// Draws the bar as a sunken frame and its filled part as one plain block. The platform's style may round the frame
// and stripe the filled part with thin slanted lines, whose fills Qt hands to its painting threads: for a bar repainted every second while a track plays, that wakes
// two threads a dozen times a second to draw a few hundred pixels. A bar with no range (busy) keeps the style's.
void usePlainFill(QProgressBar* bar);

} // namespace look
