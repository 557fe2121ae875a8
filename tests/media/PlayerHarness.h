#pragma once

#include "ManualPaceClock.h"

#include "media/AudioMediaPlayer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

inline constexpr std::chrono::milliseconds kPlayerStep{20};
// Opening a fixture takes milliseconds; this leaves room for a loaded machine and a sanitized build.
inline constexpr std::chrono::milliseconds kOpeningBound{10000};

// A player on the silent sink and a manual clock: a test moves time in 20 ms steps and delivers the queued
// events after each step, so a whole track plays in milliseconds.
struct PlayerHarness {
    PlayerHarness() : player({.soundDevice = false, .clock = &clock})
    {
        QObject::connect(&player, &MediaPlayer::endOfStream, [this] {
            ends.push_back(clockSeconds());
            onUiThread = onUiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        });
    }

    double clockSeconds() const { return std::chrono::duration<double>(clock.now()).count(); }

    // Runs the clock for the given time; with `deliver` false the events stay queued.
    void run(std::chrono::milliseconds time, bool deliver = true)
    {
        for (auto t = std::chrono::milliseconds(0); t < time; t += kPlayerStep) {
            clock.advance(kPlayerStep);
            if (deliver)
                deliverEvents();
            positions.push_back(player.currentPosition());
        }
    }

    // Names a file and lets the decoding thread open it before the clock moves on, as a disk that answers at once.
    void open(const QString& path)
    {
        player.setFileName(path);
        settle();
    }

    // Lets the decoding thread take up the last command.
    void settle()
    {
        clock.settle();
        deliverEvents();
    }

    // Delivers the queued events; a next file being opened is waited for, as if the disk answered at once.
    // An opening still under way after kOpeningBound fails the test, once, and is not waited for again.
    void deliverEvents()
    {
        QCoreApplication::processEvents();
        if (openingStuck)
            return;
        const QDeadlineTimer deadline(kOpeningBound);
        while (player.isOpeningNext()) {
            if (deadline.hasExpired()) {
                openingStuck = true;
                ADD_FAILURE() << "the next file was still being opened after " << kOpeningBound.count() << " ms";
                return;
            }
            QThread::msleep(1);
            QCoreApplication::processEvents();
        }
    }

    media::ManualPaceClock clock; // first: outlives the player's thread
    AudioMediaPlayer player;
    std::vector<double> ends; // clock time of each endOfStream
    std::vector<double> positions;
    bool onUiThread = true;
    bool openingStuck = false;
};
