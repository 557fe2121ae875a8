/*
 * Shows the play speed as a slider with a figure beside it and reports what happens to the slider
 * through separate signals. The panel does not update the figure itself when the slider moves: the
 * owner listens and calls setSpeedFigure(). Reset likewise only emits a signal and leaves the
 * slider where it is.
 */
#include "app/mainwindow/panels/PlaySpeedPanel.h"

#include "playback/PlaySpeed.h"
#include "ui/Twips.h"
#include "ui/Windows.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

PlaySpeedPanel::PlaySpeedPanel(const ui::TwipsScale& scale, QWidget* parent)
    : look::NavyFrame(QStringLiteral("Play Speed"), parent)
{
    ui::named(this, QStringLiteral("Frame6"), title());
    auto* reset =
        ui::named(new QPushButton(QStringLiteral("Reset"), this), QStringLiteral("Command10"), QStringLiteral("Reset"));
    reset->setFont(look::sansSerif(8.25));
    reset->setGeometry(scale.rect(90, 270, 690, 285));
    m_speedFigure =
        look::placedValueLabel(this, QStringLiteral("Label10"), speedCaption(kNormalSpeedPercent),
                               QStringLiteral("Play speed figure"), look::Yellow, scale.rect(855, 315, 555, 240));
    m_speedFigure->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    look::placedLabel(this, QStringLiteral("Label11"), QStringLiteral("F"), QStringLiteral("F"), look::White,
                      scale.rect(45, 630, 150, 375));
    m_speedSlider =
        ui::named(new QSlider(Qt::Horizontal, this), QStringLiteral("Slider2"), QStringLiteral("Play speed"));
    // The range comes before the value, since a slider clamps to the range it has at that moment,
    // and Qt's default ends at 99.
    m_speedSlider->setRange(kMinSpeedPercent, kMaxSpeedPercent);
    m_speedSlider->setValue(kNormalSpeedPercent);
    m_speedSlider->setSingleStep(1);
    m_speedSlider->setPageStep(50);
    m_speedSlider->setTickInterval(25);
    m_speedSlider->setTickPosition(QSlider::TicksBelow);
    m_speedSlider->setGeometry(scale.rect(180, 630, 1095, 375));
    look::placedLabel(this, QStringLiteral("Label12"), QStringLiteral("S"), QStringLiteral("S"), look::White,
                      scale.rect(1260, 630, 150, 375));

    connect(reset, &QPushButton::clicked, this, &PlaySpeedPanel::resetClicked);
    // sliderMoved comes only from dragging, while valueChanged also follows keys, page steps and
    // setSpeed(). The starting value was set before these connections and is not reported.
    connect(m_speedSlider, &QSlider::sliderMoved, this, &PlaySpeedPanel::speedMoved);
    connect(m_speedSlider, &QSlider::valueChanged, this, &PlaySpeedPanel::speedChanged);
    m_speedSlider->installEventFilter(this);
}

int PlaySpeedPanel::speed() const
{
    return m_speedSlider->value();
}

void PlaySpeedPanel::setSpeed(int percent)
{
    // Setting the value the slider already has emits nothing.
    m_speedSlider->setValue(percent);
}

void PlaySpeedPanel::setSpeedFigure(const QString& text)
{
    look::setValueText(m_speedFigure, text);
}

bool PlaySpeedPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the release before the slider does. Changes made by keyboard have no
    // release, so speedReleased does not follow them.
    if (watched == m_speedSlider && event->type() == QEvent::MouseButtonRelease)
        emit speedReleased(m_speedSlider->value());
    // The event is passed on, not swallowed, so that the slider can end its drag.
    return look::NavyFrame::eventFilter(watched, event);
}
