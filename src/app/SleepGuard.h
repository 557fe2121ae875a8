#pragma once

#include <QObject>
#include <QPointer>

class SleepInhibitor;

// Holds off the computer's suspend for idleness while music plays and while a shutdown count-down runs, and
// lets go at Pause, Stop, the end of play and the count-down's end. UI thread.
class SleepGuard final : public QObject {
    Q_OBJECT
public:
    explicit SleepGuard(SleepInhibitor& inhibitor, QObject* parent = nullptr);

    void setPlaying(bool playing);
    // Held while `countdown` exists.
    void watchCountdown(QObject* countdown);

private:
    void update();

    SleepInhibitor& m_inhibitor;
    bool m_playing = false;
    QPointer<QObject> m_countdown;
};
