#pragma once

#include "media/MediaStrip.h"
#include "ui/Twips.h"

#include <QMainWindow>

class CompletionActionPanel;
class ListButtons;
class MainMenu;
class PlayModePanel;
class PlaySpeedPanel;
class ProgressColoursPanel;
class QProgressBar;
class QTimer;
class TimedPlayPanel;
class TrackListView;
class TrackTimePanel;
class TransportPanel;

// The main window: the player strip, the track list, the panels around it and the menus, each at
// its place. It holds no logic: the composition root hands each panel to the class that acts on
// it. Closing it by EXIT, Exit or the close box all goes through closing(). UI thread only.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // mediaStrip is the visible player strip, placed at the top left; the window takes ownership.
    explicit MainWindow(QWidget* mediaStrip, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The player strip at the top left; null when the window was built without one.
    MediaStrip* mediaStrip() const { return findChild<MediaStrip*>(QStringLiteral("MediaPlayer1")); }
    TrackListView& trackListView() { return *m_trackListView; }
    TrackTimePanel& trackTime() { return *m_trackTime; }
    TransportPanel& transport() { return *m_transport; }
    ListButtons& listButtons() { return *m_listButtons; }
    CompletionActionPanel& completionAction() { return *m_completionAction; }
    PlayModePanel& playMode() { return *m_playMode; }
    PlaySpeedPanel& playSpeed() { return *m_playSpeed; }
    ProgressColoursPanel& progressColours() { return *m_progressColours; }
    TimedPlayPanel& timedPlay() { return *m_timedPlay; }
    QProgressBar& progressBar() { return *m_progressBar; }
    MainMenu& menu() { return *m_menu; }
    // One tick a second while timed play runs; stopped at start.
    QTimer& timedPlayTimer() { return *m_timedPlayTimer; }
    // Refreshes the time left and the gauge once a second; started by the start-up sequence.
    QTimer& progressTimer() { return *m_progressTimer; }

    // The logical DPI at which the window's twips places were turned into pixels.
    double layoutDpi() const { return m_scale.dpi(); }
    QRect twipsRect(int left, int top, int width, int height) const { return m_scale.rect(left, top, width, height); }

signals:
    // Emitted once whenever the window closes (EXIT, Exit, close box, session end), before it hides.
    void closing();
    // EXIT or Exit was chosen: the program is to end, not only this window.
    void exitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTopArea(QWidget* area);
    void buildLowerPanel(QWidget* area);

    ui::TwipsScale m_scale;
    TrackTimePanel* m_trackTime = nullptr;
    TrackListView* m_trackListView = nullptr;
    TransportPanel* m_transport = nullptr;
    ListButtons* m_listButtons = nullptr;
    QProgressBar* m_progressBar = nullptr;
    CompletionActionPanel* m_completionAction = nullptr;
    PlayModePanel* m_playMode = nullptr;
    PlaySpeedPanel* m_playSpeed = nullptr;
    ProgressColoursPanel* m_progressColours = nullptr;
    TimedPlayPanel* m_timedPlay = nullptr;
    MainMenu* m_menu = nullptr;
    QTimer* m_timedPlayTimer = nullptr;
    QTimer* m_progressTimer = nullptr;
};
