/*
 * Paints the state marks of the track list and puts them into words. icon() looks in a cache slot
 * per mark and calls draw() while that slot is still null, so each MarkIcons object paints a mark
 * once; draw() keeps nothing between calls.
 */
#include "tracklist/MarkIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QString markDescription(TrackMark mark)
{
    switch (mark) {
    case MarkPaused: return QStringLiteral("paused");
    case MarkPlaying: return QStringLiteral("playing");
    case MarkPlayed: return QStringLiteral("played");
    case MarkNone: break;
    }
    return {};
}

QPixmap MarkIcons::draw(TrackMark mark)
{
    if (mark == MarkNone)
        return {};
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    switch (mark) {
    case MarkPaused:
        p.setBrush(QColor(0, 0, 255));
        // The bars span x 7.5 to 13.5 and 18.5 to 24.5, which leaves 7.5 free on both sides of the
        // 32-pixel square.
        p.drawRect(QRectF(7.5, 5.5, 6, 21));
        p.drawRect(QRectF(18.5, 5.5, 6, 21));
        break;
    case MarkPlaying: {
        QPainterPath triangle;
        triangle.moveTo(7, 4);
        triangle.lineTo(28, 16);
        triangle.lineTo(7, 28);
        triangle.closeSubpath();
        QLinearGradient shade(7, 16, 28, 16);
        shade.setColorAt(0.0, QColor(0, 128, 0));
        // Repeating the green of 0.0 keeps the triangle flat up to x = 7 + 0.55 * 21 = 18.55; only
        // the part from there to the tip brightens.
        shade.setColorAt(0.55, QColor(0, 128, 0));
        shade.setColorAt(1.0, QColor(0, 255, 0));
        p.setBrush(shade);
        p.drawPath(triangle);
        break;
    }
    case MarkPlayed:
        p.setBrush(QColor(255, 0, 0));
        p.drawRect(QRectF(5.5, 5.5, 21, 21));
        break;
    case MarkNone: break;
    }
    return pixmap;
}

QIcon MarkIcons::icon(TrackMark mark) const
{
    // The mark's value is the array index, so it must stay within 0..3. The reference lets the
    // assignment below fill the slot itself.
    QIcon& cached = m_cache[mark];
    if (cached.isNull()) {
        QPixmap picture = draw(mark);
        // An icon made from a null pixmap would be null too, and the slot would look unfilled on
        // every call.
        if (picture.isNull()) {
            picture = QPixmap(32, 32);
            picture.fill(Qt::transparent);
        }
        cached = QIcon(picture);
    }
    return cached;
}
