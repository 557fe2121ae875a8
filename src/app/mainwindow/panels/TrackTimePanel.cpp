/*
 * Shows two figures, the track's length and the time remaining, each under a fixed caption. The
 * constructor places the labels; afterwards the setters only replace the text, which they take
 * ready formatted. Text changes go through look::setValueText(), so a figure's description is kept
 * along with what it shows.
 */
#include "app/mainwindow/panels/TrackTimePanel.h"

#include "ui/Twips.h"
#include "ui/WidgetLook.h"
#include "ui/Windows.h"

#include <QLabel>

TrackTimePanel::TrackTimePanel(const ui::TwipsScale& scale, QWidget* parent) : QFrame(parent)
{
    ui::named(this, QStringLiteral("Picture1"), QStringLiteral("Track time"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The accessible name is separate from the caption because a figure such as "00:00" does not
    // say what it measures.
    const auto placeLabel = [&](const QString& name, const QString& caption, const QString& accessible, QRect rect) {
        auto* label = ui::named(new QLabel(caption, this), name, accessible);
        label->setGeometry(rect);
        return label;
    };
    placeLabel(QStringLiteral("Label15"), QStringLiteral("Track:"), QStringLiteral("Track:"),
               scale.rect(90, 30, 495, 195));
    m_trackLengthLabel = placeLabel(QStringLiteral("Label9"), QStringLiteral("00:00"), QStringLiteral("Track length"),
                                    scale.rect(60, 240, 945, 195));
    m_trackLengthLabel->setAlignment(Qt::AlignCenter);
    // Maroon on a light face: legible under a dark palette as under a light one.
    look::setFixedColours(m_trackLengthLabel, twips::fromBgr(0x000080), look::LightFace);
    placeLabel(QStringLiteral("Label16"), QStringLiteral("Remain:"), QStringLiteral("Remain:"),
               scale.rect(90, 450, 585, 195));
    m_timeRemainingLabel = placeLabel(QStringLiteral("Label13"), QStringLiteral("00:00"),
                                      QStringLiteral("Time remaining"), scale.rect(60, 660, 945, 195));
    m_timeRemainingLabel->setAlignment(Qt::AlignCenter);
    // Takes its colour from the palette, so it follows the desktop's theme, unlike the fixed
    // maroon of the length.
    m_timeRemainingLabel->setForegroundRole(QPalette::Highlight);
    for (QLabel* value : {m_trackLengthLabel, m_timeRemainingLabel})
        look::setValueText(value, value->text()); // described from the start, not only from the first change
}

void TrackTimePanel::setTrackLengthText(const QString& text)
{
    look::setValueText(m_trackLengthLabel, text);
}

void TrackTimePanel::setTimeRemainingText(const QString& text)
{
    look::setValueText(m_timeRemainingLabel, text);
}

void TrackTimePanel::clearTimeRemaining()
{
    // Leaves the figure blank, which is distinct from the "00:00" shown at the start.
    look::setValueText(m_timeRemainingLabel, QString());
}
