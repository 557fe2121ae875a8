/*
 * Folds the playing flag and the watched count-down's lifetime into one held state, handed to the
 * inhibitor whenever either input is set or the count-down is destroyed.
 */
#include "app/SleepGuard.h"

#include "platform/SleepInhibitor.h"

SleepGuard::SleepGuard(SleepInhibitor& inhibitor, QObject* parent) : QObject(parent), m_inhibitor(inhibitor) {}

void SleepGuard::setPlaying(bool playing)
{
    m_playing = playing;
    update();
}

void SleepGuard::watchCountdown(QObject* countdown)
{
    m_countdown = countdown;
    if (countdown)
        connect(countdown, &QObject::destroyed, this, [this] {
            m_countdown = nullptr;
            update();
        });
    update();
}

void SleepGuard::update()
{
    m_inhibitor.setHeld(m_playing || !m_countdown.isNull());
}
