#pragma once

#include "common/TrackMarks.h"
#include "platform/MediaPlayer.h"
#include "playback/PlaybackController.h"
#include "playback/PlaybackEndings.h"
#include "playback/PlaybackView.h"
#include "tracklist/TrackListModel.h"

#include <QSet>
#include <QStringList>
#include <random>
#include <vector>

// A player that records what it was asked to do; duration and position are set by the test, and so are
// the files that fail to open. It answers an open at once, or with `answerLater` when the test calls answer().
class FakeMediaPlayer : public MediaPlayer {
public:
    void setFileName(const QString& path) override
    {
        opened.append(path);
        calls.append("open");
        m_open = false;
        m_duration = 0;
        position = 0;
        m_answerDue = true;
        if (!answerLater)
            answer();
    }
    // Gives the answer to the last open, as a player does once the file has been opened.
    void answer()
    {
        if (!m_answerDue)
            return;
        m_answerDue = false;
        m_open = !unplayable.contains(opened.last());
        m_duration = m_open ? durationOnOpen : 0;
        emit fileOpened(m_open);
    }
    bool isOpen() const override { return m_open; }
    double duration() const override { return m_duration; }
    double currentPosition() const override { return position; }
    void setRate(double r) override { rates.push_back(r); }
    void pause() override { calls.append("pause"); }
    void play() override { calls.append("play"); }
    void stop() override
    {
        calls.append("stop");
        m_answerDue = false;
    }
    void setNextFileName(const QString& path, double rate) override
    {
        nextNamed.append(path);
        nextRates.push_back(rate);
    }
    QString soundOutputFailure() const override { return outputFailure; }
    // The output is lost (a reason) or back (empty), as the engine reports it.
    void setOutputFailure(const QString& failure)
    {
        outputFailure = failure;
        emit soundOutputChanged();
    }

    QStringList opened;
    QStringList calls;
    QStringList nextNamed;
    std::vector<double> nextRates;
    std::vector<double> rates;
    QSet<QString> unplayable;
    QString outputFailure;
    double durationOnOpen = 0;
    double position = 0;
    double m_duration = 0;
    bool m_open = false;
    bool answerLater = false;
    bool m_answerDue = false;
};

class FakePlaybackView : public PlaybackView {
public:
    PlayMode playMode() const override { return mode; }
    CompletionAction completionAction() const override { return action; }
    int speedPercent() const override { return speed; }
    int intensity() const override { return intensityValue; }
    int hue() const override { return hueValue; }
    int selectedEntry() const override { return selected; }
    void scrollToEntry(int index) override { scrolledTo = index; }
    void setTrackLengthText(const QString& text) override { lengthText = text; }
    void setRemainingText(const QString& text) override { remainingText = text; }
    void setStatusText(const QString& text) override { statusText = text; }
    void setGaugeValue(int value) override { gaugeValues.push_back(value); }
    void setGaugeColour(const QColor& colour) override { gaugeColour = colour; }

    PlayMode mode = PlayMode::Normal;
    CompletionAction action = CompletionAction::StopPlaying;
    int speed = 100;
    int intensityValue = 255;
    int hueValue = 0;
    int selected = 0;
    int scrolledTo = 0;
    QString lengthText = "00:00";
    QString remainingText = "00:00";
    QString statusText;
    std::vector<int> gaugeValues;
    QColor gaugeColour;
};

class FakePlaybackEndings : public PlaybackEndings {
public:
    void stopTimedPlayTimer() override { ++timedPlayTimerStops; }
    void openShutdownCountdown() override { ++shutdownOpenings; }

    int timedPlayTimerStops = 0;
    int shutdownOpenings = 0;
};

// A playback controller over the fakes and a list whose entries carry the given marks (see TrackMarks.h),
// named /music/1.mp3 onwards. The seed picks the random draws a test relies on.
struct PlaybackRig {
    explicit PlaybackRig(const QString& marks = {}, unsigned seed = 1) : random(seed)
    {
        addMarkedEntries(tracks, marks);
    }
    // entries unmarked entries.
    explicit PlaybackRig(int entries, unsigned seed = 1) : PlaybackRig(QString(entries, u'-'), seed) {}

    PlaybackState& state() { return playback.stateForTesting(); }

    TrackListModel tracks;
    FakeMediaPlayer player;
    FakePlaybackView view;
    FakePlaybackEndings endings;
    std::mt19937 random;
    PlaybackController playback{tracks, player, view, endings, random};
};
