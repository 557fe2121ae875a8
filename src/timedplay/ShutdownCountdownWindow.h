#pragma once

#include "timedplay/ShutdownCountdown.h"

#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

// The automatic shutdown window: counts down 20 s on its own 200 ms timer and then requests the
// power-off and ends the program. A character key, a click on the window, the warning or the
// count-down line, or the close box cancels: the window flashes green, hides, the main window
// comes to the front, and the window deletes itself. A click on the hint line does nothing.
class ShutdownCountdownWindow : public QWidget {
    Q_OBJECT
public:
    // raiseMain brings the main window to the front after a cancel; endProgram ends the program
    // at once after the request, skipping every window's closing steps.
    ShutdownCountdownWindow(ShutdownRequest& request, std::function<void()> raiseMain, std::function<void()> endProgram,
                            QWidget* parent = nullptr);

    // Enables the timer and shows the window, centred; returns at once.
    void start();
    // One timer tick; public so tests drive the count-down without waiting.
    void tick();
    const ShutdownCountdown& countdown() const { return m_countdown; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyColours();

    QLabel* m_warningLabel = nullptr;
    QLabel* m_countdownLabel = nullptr;
    QLabel* m_hintLabel = nullptr;
    QTimer* m_countdownTimer = nullptr;
    ShutdownCountdown m_countdown;
    std::function<void()> m_raiseMain;
    std::function<void()> m_endProgram;
    bool m_closing = false;
};
