#pragma once

#include "platform/MediaPlayer.h"

// The hidden length probe: opening a file only reads its length. It opens no sound output and starts
// no thread; the file is closed again before setFileName returns. Transport calls do nothing.
class LengthProbe final : public MediaPlayer {
    Q_OBJECT
public:
    using MediaPlayer::MediaPlayer;

    void setFileName(const QString& path) override;
    double duration() const override { return m_duration; }
    double currentPosition() const override { return 0.0; }
    void setRate(double) override {}
    void pause() override {}
    void play() override {}
    void stop() override {}

private:
    double m_duration = 0.0;
};
