/*
 * Replaces a progress bar's style with a proxy that paints only two parts itself, the groove and
 * the contents. The groove is a sunken one-pixel panel, and the contents are one highlight
 * rectangle sized from the bar's progress. Everything else goes to the base style.
 */
#include "ui/PlainProgressBar.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QProgressBar>
#include <QProxyStyle>
#include <QStyleOptionProgressBar>

#include <algorithm>

namespace look {

namespace {

class PlainFillStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
        if (!bar || bar->maximum <= bar->minimum ||
            (element != CE_ProgressBarGroove && element != CE_ProgressBarContents)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        if (element == CE_ProgressBarGroove) {
            qDrawShadePanel(painter, bar->rect, bar->palette, true, 1, &bar->palette.brush(QPalette::Base));
            return;
        }
        // A progress below the minimum, as after QProgressBar::reset(), would give a negative
        // share; the clamp makes it 0.
        const double done = std::clamp(static_cast<double>(bar->progress - bar->minimum) /
                                           static_cast<double>(bar->maximum - bar->minimum),
                                       0.0, 1.0);
        const bool vertical = !(bar->state & State_Horizontal);
        QRect filled = bar->rect.adjusted(1, 1, -1, -1); // inside the frame
        if (vertical) {
            const int height = static_cast<int>(filled.height() * done);
            // bottom() is the last row inside, hence the + 1: with top 1 and height 10 it is 10,
            // so half done gives height 5 and top 6, filling rows 6 to 10.
            filled.setTop(bar->invertedAppearance ? filled.top() : filled.bottom() + 1 - height);
            filled.setHeight(height);
        } else {
            const int width = static_cast<int>(filled.width() * done);
            // Inverted appearance and right-to-left layout each swap the starting side, so both
            // together cancel out.
            const bool fromRight = bar->invertedAppearance != (bar->direction == Qt::RightToLeft);
            filled.setLeft(fromRight ? filled.right() + 1 - width : filled.left());
            filled.setWidth(width);
        }
        if (!filled.isEmpty())
            painter->fillRect(filled, bar->palette.brush(QPalette::Highlight));
    }
};

} // namespace

void usePlainFill(QProgressBar* bar)
{
    // Built from the style's name because a QProxyStyle given a style pointer takes ownership of
    // it; setStyle takes none, so the bar is made the parent.
    auto* style = new PlainFillStyle(bar->style()->name());
    style->setParent(bar);
    bar->setStyle(style);
}

} // namespace look
