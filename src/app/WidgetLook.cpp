/*
 * Makes fonts with fallback families and recolours widgets. The named font helpers all go through
 * font(), while the colour functions change a copy of the widget's palette and set it back, and
 * the group box is styled by a style sheet.
 */
#include "app/WidgetLook.h"

#include <QGroupBox>
#include <QPalette>
#include <QWidget>

namespace look {

QFont font(const QString& family, double points, bool bold)
{
    QFont f;
    QStringList families{family};
    // Families are tried in order, so Courier New falls back to other fixed-width fonts and
    // columns still line up.
    if (family == QLatin1String("Courier New"))
        families << QStringLiteral("Liberation Mono") << QStringLiteral("DejaVu Sans Mono");
    else
        families << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans");
    f.setFamilies(families);
    // The floating-point setter keeps sizes such as 8.25, which setPointSize() could not take.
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

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette pal = widget->palette();
    // Labels draw with WindowText, buttons with ButtonText and line edits with Text, so setting
    // all three serves each kind.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            pal.setColor(group, role, colour);
    widget->setPalette(pal);
    // Switches off the fill that setBackground() switches on, so a widget that needs both must get
    // its text colour first.
    widget->setAutoFillBackground(false);
}

void setBackground(QWidget* widget, const QColor& colour)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

void makeNavyFrame(QGroupBox* frame)
{
    frame->setFont(sansSerif(8.25, true));
    // A style sheet also reaches child widgets; the QGroupBox selector keeps the navy fill off
    // children of other classes.
    frame->setStyleSheet(QStringLiteral("QGroupBox { background-color: rgb(0, 0, 128); border: 1px solid rgb(192, 192, "
                                        "192); margin: 0px; padding: 0px; }"
                                        "QGroupBox::title { subcontrol-origin: padding; subcontrol-position: top left; "
                                        "left: 6px; top: 0px; padding: 0px 2px; color: white; }"));
}

} // namespace look
