#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

// The program's icon: a grey player box with a red indicator light and a loudspeaker sounding
// above it, drawn at 32 x 32 in a few flat colours (smoothed at other sizes, for the desktop's
// icon theme).
namespace ProgramIcon {
QImage image(int size);
QPixmap pixmap();
QIcon icon();
} // namespace ProgramIcon
