#pragma once

#include <QColor>
#include <QString>

class ShutdownRequest;

// The 20-second count-down of the shutdown window, one 200 ms tick at a time: the first second
// lasts 6 ticks, every later one 5. WARNING! flashes red and white until the number reaches 1,
// then the window turns navy; the 101st tick makes the one shutdown request. UI thread only.
class ShutdownCountdown {
public:
    enum class Result { Counting, Requested };

    // initialTextColour is the warning's text colour before the first tick (the system's
    // highlighted-text colour).
    ShutdownCountdown(ShutdownRequest& request, QColor initialTextColour);

    Result tick();

    int secondsCounted() const { return m_seconds; }
    // "Shutdown in T-n seconds", the line under the warning.
    QString countdownText() const { return m_countdownText; }
    QColor windowBackground() const { return m_windowBackground; }
    // The colours of the flashing "WARNING!" line.
    QColor warningBackground() const { return m_warningBackground; }
    QColor warningTextColour() const { return m_warningTextColour; }
    bool requested() const { return m_requested; }

    static QString countdownTextFor(int secondsLeft);

private:
    ShutdownRequest& m_request;
    int m_seconds = 0;
    int m_ticks = 0;
    bool m_requested = false;
    QString m_countdownText = countdownTextFor(20);
    QColor m_windowBackground = Qt::black;
    QColor m_warningBackground = QColor(255, 0, 0);
    QColor m_warningTextColour;
};
