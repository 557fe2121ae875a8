#pragma once

#include "playback/PlaybackView.h"

#include <QMetaObject>
#include <QString>

class CompletionActionPanel;
class PlayModePanel;
class PlaySpeedPanel;
class ProgressColoursPanel;
class QProgressBar;
class QStatusBar;
class TrackListView;
class TrackTimePanel;

// The playback logic's view of the main window: reads the option panels, the speed and the
// colours, and writes the track time, the gauge and the status bar. UI thread only.
class MainWindowPlaybackView final : public PlaybackView {
public:
    struct Controls {
        PlayModePanel& playMode;
        CompletionActionPanel& completionAction;
        PlaySpeedPanel& playSpeed;
        ProgressColoursPanel& progressColours;
        TrackListView& trackList;
        TrackTimePanel& trackTime;
        QProgressBar& progressBar;
        QStatusBar& statusBar;
    };

    explicit MainWindowPlaybackView(Controls controls);
    ~MainWindowPlaybackView() override;
    MainWindowPlaybackView(const MainWindowPlaybackView&) = delete;
    MainWindowPlaybackView& operator=(const MainWindowPlaybackView&) = delete;

    PlayMode playMode() const override;
    CompletionAction completionAction() const override;
    int speedPercent() const override;
    int intensity() const override;
    int hue() const override;
    int selectedEntry() const override;

    void scrollToEntry(int index) override;
    void setTrackLengthText(const QString& text) override;
    void setRemainingText(const QString& text) override;
    void setStatusText(const QString& text) override;
    void setGaugeValue(int value) override;
    void setGaugeColour(const QColor& colour) override;

    // A notice that stands before every status line while it lasts ("NO SOUND OUTPUT: ..."); empty: none. It
    // comes before whatever the bar shows now, and goes from it leaving the rest, whoever set that.
    void setStandingNotice(const QString& notice);

private:
    // The line the bar shows for the status text: the notice before it.
    QString shownLine() const;

    Controls m_controls;
    // The status text last set; it outlives the status tips that clear the status bar.
    QString m_statusText;
    QString m_notice;
    QMetaObject::Connection m_keepStatusText;
};
