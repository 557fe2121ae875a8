#include "media/MediaStrip.h"

#include "media/AudioMediaPlayer.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kWidthTwips = 8700;
constexpr int kHeightTwips = 660;
constexpr int kSeekSteps = 1000; // per mille of the track

QToolButton* makeButton(QWidget* parent, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setObjectName(name);
    button->setAutoRaise(true);
    return button;
}
// The shape of a glyph in a square of side 1.
QPainterPath glyphShape(MediaStrip::Glyph glyph)
{
    QPainterPath path;
    switch (glyph) {
    case MediaStrip::Glyph::Play:
        path.moveTo(0.25, 0.15);
        path.lineTo(0.85, 0.5);
        path.lineTo(0.25, 0.85);
        path.closeSubpath();
        break;
    case MediaStrip::Glyph::Pause:
        path.addRect(0.22, 0.18, 0.2, 0.64);
        path.addRect(0.58, 0.18, 0.2, 0.64);
        break;
    case MediaStrip::Glyph::Stop:
        path.addRect(0.2, 0.2, 0.6, 0.6);
        break;
    }
    return path;
}

QPixmap glyphPixmap(MediaStrip::Glyph glyph, const QColor& colour, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(side, side);
    painter.fillPath(glyphShape(glyph), colour);
    return pixmap;
}

// A click on the bar puts the position where the click was, as every player's bar does, rather than one page
// step towards it.
class JumpToClickStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == QStyle::SH_Slider_AbsoluteSetButtons)
            return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};
} // namespace

MediaStrip::MediaStrip(AudioMediaPlayer& player, QWidget* parent)
    : QWidget(parent), m_player(player), m_play(makeButton(this, QStringLiteral("Play"))),
      m_pause(makeButton(this, QStringLiteral("Pause"))), m_stop(makeButton(this, QStringLiteral("Stop"))),
      m_seek(new QSlider(Qt::Horizontal, this)), m_volume(new QSlider(Qt::Horizontal, this)), m_timer(new QTimer(this))
{
    setAccessibleName(QStringLiteral("Media player"));
    m_seek->setRange(0, kSeekSteps);
    m_seek->setAccessibleName(QStringLiteral("Position"));
    m_seek->setObjectName(QStringLiteral("Position"));
    auto* jumpStyle = new JumpToClickStyle(m_seek->style()->name());
    jumpStyle->setParent(m_seek);
    m_seek->setStyle(jumpStyle);
    m_volume->setRange(0, 100);
    m_volume->setValue(static_cast<int>(std::lround(player.volume() * 100)));
    m_volume->setAccessibleName(QStringLiteral("Volume"));
    m_volume->setObjectName(QStringLiteral("Volume"));
    m_volume->setMaximumWidth(ui::TwipsScale().pixels(1500));

    drawGlyphs();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(2);
    row->addWidget(m_play);
    row->addWidget(m_pause);
    row->addWidget(m_stop);
    row->addWidget(m_seek, 1);
    row->addWidget(m_volume);

    // Intents only, always enabled as the transport's buttons are: the program decides what they mean.
    connect(m_play, &QToolButton::clicked, this, &MediaStrip::playClicked);
    connect(m_pause, &QToolButton::clicked, this, &MediaStrip::pauseClicked);
    connect(m_stop, &QToolButton::clicked, this, &MediaStrip::stopClicked);
    // Only a move by the user seeks: the timer's own updates of the bar must not.
    connect(m_seek, &QSlider::actionTriggered, this, [this] {
        if (!m_seek->isSliderDown())
            m_player.seek(m_seek->sliderPosition() * m_player.duration() / kSeekSteps);
    });
    connect(m_seek, &QSlider::sliderReleased, this,
            [this] { m_player.seek(m_seek->value() * m_player.duration() / kSeekSteps); });
    connect(m_volume, &QSlider::valueChanged, this, [this](int value) { m_player.setVolume(value / 100.0); });
    connect(&player, &AudioMediaPlayer::stateChanged, this, &MediaStrip::refresh);
    connect(m_timer, &QTimer::timeout, this, &MediaStrip::refresh);
    refresh();
}

QIcon MediaStrip::glyphIcon(Glyph glyph, const QPalette& palette)
{
    // A plain button shows its glyph on the window's background, a hovered one on the button's.
    struct Look {
        QIcon::Mode mode;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    constexpr Look looks[] = {{QIcon::Normal, QPalette::Active, QPalette::WindowText},
                              {QIcon::Active, QPalette::Active, QPalette::ButtonText},
                              {QIcon::Selected, QPalette::Active, QPalette::ButtonText},
                              {QIcon::Disabled, QPalette::Disabled, QPalette::WindowText}};
    QIcon icon;
    // Sharp at every scale the icon is asked for: 16 pixels a side at 100 %.
    for (const int side : {16, 24, 32, 48, 64})
        for (const Look& look : looks)
            icon.addPixmap(glyphPixmap(glyph, palette.color(look.group, look.role), side), look.mode);
    return icon;
}

void MediaStrip::drawGlyphs()
{
    m_play->setIcon(glyphIcon(Glyph::Play, palette()));
    m_pause->setIcon(glyphIcon(Glyph::Pause, palette()));
    m_stop->setIcon(glyphIcon(Glyph::Stop, palette()));
}

void MediaStrip::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        drawGlyphs();
    QWidget::changeEvent(event);
}

QSize MediaStrip::sizeHint() const
{
    return ui::TwipsScale().size(kWidthTwips, kHeightTwips);
}

void MediaStrip::refresh()
{
    // The volume may be set elsewhere too (the sound menu): the control shows it without setting it back.
    if (!m_volume->isSliderDown()) {
        const QSignalBlocker quiet(m_volume);
        m_volume->setValue(static_cast<int>(std::lround(m_player.volume() * 100)));
    }
    const double length = m_player.duration();
    const bool open = length > 0.0;
    m_seek->setEnabled(open);
    if (!m_seek->isSliderDown())
        m_seek->setValue(open ? static_cast<int>(std::lround(m_player.currentPosition() / length * kSeekSteps)) : 0);
    // The bar moves only while playing, and by a pixel at most this often: a timer that ticks no faster than
    // that, and only then, wakes the window for nothing else.
    if (!m_player.isPlaying() || !open) {
        m_timer->stop();
        return;
    }
    const double perPixelMs = length * 1000.0 / std::max(1, m_seek->width());
    const int interval = static_cast<int>(std::clamp(perPixelMs, 250.0, 2000.0));
    if (!m_timer->isActive() || m_timer->interval() != interval)
        m_timer->start(interval);
}
