#include "ui/ElidingStatusBar.h"

#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace {

// The margins QStatusBar leaves around its message.
constexpr int kLeftMargin = 6;
constexpr int kRightMargin = 12;
constexpr int kGapBeforeWidget = 2;

} // namespace

ElidingStatusBar::ElidingStatusBar(QWidget* parent) : QStatusBar(parent)
{
    connect(this, &QStatusBar::messageChanged, this, &QWidget::setToolTip);
}

QRect ElidingStatusBar::messageRect() const
{
    int right = width() - kRightMargin;
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            right = std::min(right, child->x() - kGapBeforeWidget);
    return {kLeftMargin, 0, std::max(0, right - kLeftMargin), height()};
}

QString ElidingStatusBar::shownMessage() const
{
    return fontMetrics().elidedText(currentMessage(), Qt::ElideMiddle, messageRect().width());
}

void ElidingStatusBar::paintEvent(QPaintEvent* event)
{
    // QStatusBar draws the panel, the widgets' frames and the message cut at its right end; the message's room is
    // drawn again with the message cut in the middle.
    QStatusBar::paintEvent(event);
    if (currentMessage().isEmpty())
        return;
    QPainter painter(this);
    const QRect room = messageRect();
    painter.setClipRect(room);
    painter.fillRect(room, palette().brush(backgroundRole()));
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
    painter.setPen(palette().windowText().color());
    painter.drawText(room, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, shownMessage());
}
