#pragma once

#include <QIcon>
#include <QWidget>

class AudioMediaPlayer;
class QSlider;
class QTimer;
class QToolButton;

// The audible player's own control strip: play, pause and stop buttons, a seek bar and a volume control.
// The buttons only say what the user asked for, so the program's transport handles them as its own; the
// seek bar and the volume work on the player directly, unseen by the program.
// UI thread only. The seek bar follows the position four times a second, except while the user drags it, and
// the volume control follows the player's volume, however it was set. A click on the seek bar jumps there.
class MediaStrip final : public QWidget {
    Q_OBJECT
public:
    explicit MediaStrip(AudioMediaPlayer& player, QWidget* parent = nullptr);

    // The strip's size: 8700 × 660 twips.
    QSize sizeHint() const override;

    QToolButton* playButton() const { return m_play; }
    QToolButton* pauseButton() const { return m_pause; }
    QToolButton* stopButton() const { return m_stop; }
    QSlider* seekBar() const { return m_seek; }
    QSlider* volumeControl() const { return m_volume; }

    // Brings the seek bar up to date with the player (the timer calls this).
    void refresh();

    // The buttons' glyphs are drawn in the palette's text colours, so they stand out from the strip's background
    // under a dark palette as under a light one, and are drawn again when the palette changes.
    enum class Glyph { Play, Pause, Stop };
    static QIcon glyphIcon(Glyph glyph, const QPalette& palette);

signals:
    void playClicked();
    void pauseClicked();
    void stopClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void drawGlyphs();

    AudioMediaPlayer& m_player;
    QToolButton* m_play;
    QToolButton* m_pause;
    QToolButton* m_stop;
    QSlider* m_seek;
    QSlider* m_volume;
    QTimer* m_timer;
};
