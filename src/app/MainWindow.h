#pragma once

#include <QMainWindow>
#include <array>

class QAction;
class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QCheckBox;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSlider;
class QStatusBar;
class QTimer;
class QToolButton;
class TrackListView;

// The main window: builds every control at its place and exposes it by its name.
// It holds no logic: the composition root connects the controls to the classes that act on them.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // mediaStrip is the visible player strip, placed at the top left; the window takes ownership.
    explicit MainWindow(QWidget* mediaStrip, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Top strip and panel
    QWidget* MediaPlayer1 = nullptr;
    QFrame* Picture1 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label13 = nullptr;

    // Track list and its font buttons: Command9[0] is +2 points, Command9[1] is -1 point
    TrackListView* ListView1 = nullptr;
    std::array<QPushButton*, 2> Command9{};

    // Transport frame: Picture2[0] Play, [1] Pause, [2] Stop; Command7 ">>"
    QFrame* Frame4 = nullptr;
    std::array<QToolButton*, 3> Picture2{};
    QPushButton* Command7 = nullptr;

    // List command buttons
    QPushButton* Command6 = nullptr; // New List
    QPushButton* Command2 = nullptr; // Load List
    QPushButton* Command5 = nullptr; // Save List
    QPushButton* Command8 = nullptr; // Add File
    QPushButton* Command3 = nullptr; // Add Dir
    QPushButton* Command4 = nullptr; // EXIT

    // Lower panel
    QLabel* Label14 = nullptr;
    QGroupBox* Frame1 = nullptr; // completion action
    std::array<QRadioButton*, 4> Option1{};
    QCheckBox* Check1 = nullptr;
    QGroupBox* Frame5 = nullptr; // play modes
    std::array<QRadioButton*, 3> Option2{};
    QGroupBox* Frame6 = nullptr; // play speed
    QSlider* Slider2 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QPushButton* Command10 = nullptr;
    QGroupBox* Frame3 = nullptr; // progress bar colours
    QLabel* Label3 = nullptr;
    QScrollBar* Intence = nullptr;
    QLabel* Label4 = nullptr;
    QScrollBar* Hue = nullptr;
    QGroupBox* Frame2 = nullptr; // timed play
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check4 = nullptr;
    QPushButton* Command1 = nullptr;
    std::array<QLineEdit*, 4> Text2{};
    std::array<QLabel*, 6> Label1{};
    QLabel* Label2 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // Timers: Timer1 timed play (stopped at start), Timer2 progress (1000 ms, started by the composition)
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

    // Menus
    QAction* mnunew = nullptr;
    QAction* mnuquick = nullptr;
    QAction* mnuquickopencovers = nullptr;
    QAction* mnuopen = nullptr;
    QAction* mnusave = nullptr;
    QAction* mnuaddfile = nullptr;
    QAction* mmnuadddir = nullptr;
    QMenu* mnuimportsm = nullptr;
    QAction* mnuimport = nullptr;
    QMenu* mnupref = nullptr;
    QAction* mnuselectalbumfolder = nullptr;
    QAction* mnuttr = nullptr; // checkable
    QAction* mnuexit = nullptr;
    QAction* mnuhelpindex = nullptr;
    QAction* mnuabout = nullptr;
    QMenu* mnupopup = nullptr; // never in the menu bar; shown over the track list
    QAction* mnureset = nullptr;
    QAction* mnuplay = nullptr;

    // The logical DPI at which the window's twips places were turned into pixels.
    double layoutDpi() const { return m_dpi; }
    QRect twipsRect(int left, int top, int width, int height) const;

signals:
    // Emitted once whenever the window closes (EXIT, Exit, close box, session end), before it hides.
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTopArea(QWidget* area);
    void buildLowerPanel(QWidget* area);
    void buildFrame1(QWidget* area);
    void buildFrame2(QWidget* area);
    void buildMenus();

    double m_dpi = 96.0;
};
