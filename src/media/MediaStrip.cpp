#include "media/MediaStrip.h"

#include "media/AudioMediaPlayer.h"
#include "ui/Twips.h"

#include <QHBoxLayout>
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

QToolButton* makeButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setObjectName(name);
    button->setAutoRaise(true);
    return button;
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
    : QWidget(parent), m_player(player), m_play(makeButton(this, QStyle::SP_MediaPlay, QStringLiteral("Play"))),
      m_pause(makeButton(this, QStyle::SP_MediaPause, QStringLiteral("Pause"))),
      m_stop(makeButton(this, QStyle::SP_MediaStop, QStringLiteral("Stop"))), m_seek(new QSlider(Qt::Horizontal, this)),
      m_volume(new QSlider(Qt::Horizontal, this)), m_timer(new QTimer(this))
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
