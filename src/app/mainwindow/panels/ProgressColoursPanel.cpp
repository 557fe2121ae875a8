/*
 * Provides two scroll bars for the gauge's colour and one signal for both. The signal carries no
 * values, so a listener reads intensity() and hue() afterwards.
 */
#include "app/mainwindow/panels/ProgressColoursPanel.h"

#include "ui/Twips.h"
#include "ui/Windows.h"

#include <QLabel>
#include <QScrollBar>

ProgressColoursPanel::ProgressColoursPanel(const ui::TwipsScale& scale, QWidget* parent)
    : look::NavyFrame(QStringLiteral("Progress Bar"), parent)
{
    ui::named(this, QStringLiteral("Frame3"), title());
    // Both bars share the range 0 to 255 and differ in page step and starting value. The value is
    // set before the connection, so the panel is built without emitting coloursChanged.
    const auto colourBar = [&](const QString& name, const QString& accessibleName, int pageStep, int value,
                               QRect rect) {
        auto* bar = ui::named(new QScrollBar(Qt::Horizontal, this), name, accessibleName);
        bar->setRange(0, 255);
        bar->setSingleStep(1);
        bar->setPageStep(pageStep);
        bar->setValue(value);
        bar->setGeometry(rect);
        connect(bar, &QScrollBar::valueChanged, this, &ProgressColoursPanel::coloursChanged);
        return bar;
    };
    look::placedLabel(this, QStringLiteral("Label3"), QStringLiteral("Intensity"), QStringLiteral("Intensity"),
                      look::White, scale.rect(60, 315, 915, 255));
    // The bar begins at 855, inside the label's extent (60 + 915 = 975), and lies on top because
    // it is created later.
    m_intensityBar =
        colourBar(QStringLiteral("Intence"), QStringLiteral("Intensity"), 10, 255, scale.rect(855, 315, 810, 225));
    look::placedLabel(this, QStringLiteral("Label4"), QStringLiteral("HUE"), QStringLiteral("HUE"), look::White,
                      scale.rect(1890, 315, 435, 255));
    m_hueBar = colourBar(QStringLiteral("Hue"), QStringLiteral("HUE"), 1, 0, scale.rect(2340, 315, 795, 225));
}

int ProgressColoursPanel::intensity() const
{
    return m_intensityBar->value();
}

int ProgressColoursPanel::hue() const
{
    return m_hueBar->value();
}
