#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon: a grey player box with a red indicator light and a loudspeaker sounding
// above it, drawn at 32 x 32 in a few flat colours.
namespace ProgramIcon {
QPixmap pixmap();
QIcon icon();
} // namespace ProgramIcon
