#pragma once

#include "timedplay/ShutdownCountdown.h"

#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

// The automatic shutdown window: counts down 20 s on its own 200 ms timer, then saves the session,
// requests the power-off and ends the program; when the system refuses, the window goes and the
// program stays. A character key, a click on the window, the warning or the count-down line, or the
// close box cancels: the window flashes green, hides, the main window comes to the front, and the
// window deletes itself. A click on the hint line does nothing.
class ShutdownCountdownWindow : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        // Brings the main window to the front after a cancel.
        std::function<void()> raiseMain;
        // The program's closing writes, run right before the request.
        std::function<void()> saveSession;
        // Ends the program at once after a request the system took (or left unanswered).
        std::function<void()> endProgram;
        // The system refused the request, for the given reason; the window has hidden and deletes itself.
        std::function<void(const QString& reason)> powerOffRefused;
    };

    ShutdownCountdownWindow(ShutdownRequest& request, Hooks hooks, QWidget* parent = nullptr);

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
    void goAfterRefusal();

    QLabel* m_warningLabel = nullptr;
    QLabel* m_countdownLabel = nullptr;
    QLabel* m_hintLabel = nullptr;
    QTimer* m_countdownTimer = nullptr;
    Hooks m_hooks;
    ShutdownCountdown m_countdown;
    bool m_closing = false;
};
