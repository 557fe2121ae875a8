#include "app/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace ProgramIcon {

QImage image(int size)
{
    QImage result(size, size, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter p(&result);
    // Drawn on a 32-pixel grid, scaled to the size asked for.
    p.scale(size / 32.0, size / 32.0);
    p.setRenderHint(QPainter::Antialiasing, size != 32);

    // The player box: grey body with a darker slot and the red indicator light.
    p.setPen(Qt::black);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(2, 18, 27, 12);
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(5, 22, 14, 4);
    p.setBrush(QColor(255, 0, 0));
    p.drawRect(23, 22, 3, 3);

    // The loudspeaker above it: a small magnet and a cone opening to the right.
    p.setBrush(QColor(0, 0, 0));
    p.drawRect(6, 6, 4, 6);
    QPainterPath cone;
    cone.moveTo(10, 6);
    cone.lineTo(15, 2);
    cone.lineTo(15, 16);
    cone.lineTo(10, 12);
    cone.closeSubpath();
    p.setBrush(QColor(128, 128, 128));
    p.drawPath(cone);

    // Sound waves.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 255), 1.5));
    p.drawArc(QRectF(13, 4, 6, 10), -60 * 16, 120 * 16);
    p.drawArc(QRectF(13, 1.5, 11, 15), -60 * 16, 120 * 16);
    p.drawArc(QRectF(13, -1, 16, 20), -55 * 16, 110 * 16);
    return result;
}

QPixmap pixmap()
{
    return QPixmap::fromImage(image(32));
}

QIcon icon()
{
    return QIcon(pixmap());
}

} // namespace ProgramIcon
