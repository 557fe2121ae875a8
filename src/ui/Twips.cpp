/*
 * Gives the primary screen's horizontal logical DPI, or 96 when no positive value is available.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace ui {

double screenDpi()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && screen->logicalDotsPerInchX() > 0)
        return screen->logicalDotsPerInchX();
    return 96.0;
}

} // namespace ui
