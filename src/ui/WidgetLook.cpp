/*
 * Builds fonts with fallback families, writes colours into widget palettes, creates placed labels
 * and paints a captioned frame. The named font helpers all go through font(), and placedValueLabel
 * builds on placedLabel, which colours its text with setTextColour. Colours are set by copying the
 * widget's palette, changing some roles and handing it back, so the roles left out keep what they
 * had. The auto-fill flag changes along with the palette: setTextColour turns it off,
 * setBackground and setFixedColours turn it on. On one widget the last call therefore decides, and
 * a text colour meant to stand on a filled background has to be set before setBackground.
 */
#include "ui/WidgetLook.h"

#include "ui/Windows.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QStatusBar>
#include <QWidget>

namespace look {

QFont font(const QString& family, double points, bool bold)
{
    QFont f;
    QStringList families{family};
    // The fallbacks differ by kind: a fixed-pitch family falls back to fixed-pitch ones, so that
    // columns still line up.
    if (family == QLatin1String("Courier New"))
        families << QStringLiteral("Liberation Mono") << QStringLiteral("DejaVu Sans Mono");
    else
        families << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans");
    f.setFamilies(families);
    // Takes fractions of a point, such as the 8.25 of NavyFrame.
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFont sansSerif(double points, bool bold)
{
    return font(QStringLiteral("MS Sans Serif"), points, bold);
}

QFont arial(double points, bool bold)
{
    return font(QStringLiteral("Arial"), points, bold);
}

QFont courierNew(double points)
{
    return font(QStringLiteral("Courier New"), points);
}

void setValueText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setAccessibleDescription(text);
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette pal = widget->palette();
    // Disabled is left out, so a disabled control keeps the palette's own colours for that state.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        // Not Text: the style draws the check mark and the option dot in it, on the white box.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
            pal.setColor(group, role, colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(false);
}

QLabel* placedLabel(QWidget* parent, const QString& objectName, const QString& text, const QString& accessibleName,
                    const QColor& colour, QRect place)
{
    // `parent` owns the label; `place` is in the parent's coordinates.
    auto* label = ui::named(new QLabel(text, parent), objectName, accessibleName);
    setTextColour(label, colour);
    label->setGeometry(place);
    return label;
}

QLabel* placedValueLabel(QWidget* parent, const QString& objectName, const QString& text, const QString& role,
                         const QColor& colour, QRect place)
{
    QLabel* label = placedLabel(parent, objectName, text, role, colour, place);
    label->setAccessibleDescription(text);
    return label;
}

void describeMessages(QStatusBar* bar)
{
    // The signal tells of changes only, so a message already on show is copied here first.
    bar->setAccessibleDescription(bar->currentMessage());
    QObject::connect(bar, &QStatusBar::messageChanged, bar, &QWidget::setAccessibleDescription);
}

void setBackground(QWidget* widget, const QColor& colour)
{
    QPalette pal = widget->palette();
    // Without a colour group this sets the active, inactive and disabled state alike.
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

void setFixedColours(QWidget* widget, const QColor& text, const QColor& background)
{
    QPalette pal = widget->palette();
    // Window and WindowText for labels and frames, Base and Text for lists and boxes.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, text);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
        pal.setColor(role, background);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

NavyFrame::NavyFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent)
{
    // Children inherit the font; their text colours are their own, so boxes and buttons keep dark text.
    setFont(sansSerif(8.25, true));
}

// The order matters: the border is drawn unbroken, then the caption's own fill wipes out the
// stretch behind the text.
void NavyFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Navy);
    const QFontMetrics metrics(font());
    // The border runs through the middle of the caption line, broken where the caption stands.
    const int lineY = metrics.height() / 2;
    p.setPen(Silver);
    // An outline one pixel wide reaches one pixel past the rectangle's size. With a height of 100
    // and lineY 7 the rectangle is 92 high and its lower line falls on row 99, the last one.
    p.drawRect(QRect(0, lineY, width() - 1, height() - 1 - lineY));
    if (title().isEmpty())
        return;
    // The 4 extra pixels leave 2 on either side of the centred text.
    const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    p.fillRect(caption, Navy);
    p.setPen(White);
    p.setFont(font());
    p.drawText(caption, Qt::AlignCenter | Qt::TextShowMnemonic, title());
}

} // namespace look
