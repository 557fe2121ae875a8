#pragma once

#include <QColor>
#include <QString>
#include <functional>

class ShutdownRequest;

// The 20-second count-down of the shutdown window, one 200 ms tick at a time: the first second
// lasts 6 ticks, every later one 5. WARNING! flashes red and white until the number reaches 1,
// then the window turns navy; the 101st tick saves the session and makes the one shutdown
// request. UI thread only.
class ShutdownCountdown {
public:
    // PoweringOff: the system took the request or did not answer in time, so the program ends.
    // Refused: the system said no (see refusal()); the computer stays on.
    enum class Result { Counting, PoweringOff, Refused };

    // saveSession runs right before the request: the writes of the program's normal closing, which a
    // power-off would otherwise cut short. initialTextColour is the warning's text colour before the
    // first tick (the system's highlighted-text colour).
    ShutdownCountdown(ShutdownRequest& request, std::function<void()> saveSession, QColor initialTextColour);

    // After the request, every further tick gives its outcome again and requests nothing.
    Result tick();

    // "Shutdown in T-n seconds", the line under the warning.
    QString countdownText() const { return m_countdownText; }
    // The window's whole text as a screen reader is to say it: the warning, the seconds left and how to
    // cancel. The seconds move in steps of 5 (20, 15, 10, 5), so a reader announcing each change speaks at
    // most every 5 s.
    QString alertText() const { return alertTextFor(m_announcedSeconds); }
    static QString alertTextFor(int secondsLeft);
    QColor windowBackground() const { return m_windowBackground; }
    // The colours of the flashing "WARNING!" line.
    QColor warningBackground() const { return m_warningBackground; }
    QColor warningTextColour() const { return m_warningTextColour; }
    bool requested() const { return m_result != Result::Counting; }
    // The system's reason for a refused request.
    QString refusal() const { return m_refusal; }

    static QString countdownTextFor(int secondsLeft);
    // The status line after a refused request: that the computer stays on, and why.
    static QString refusedText(const QString& reason);

private:
    ShutdownRequest& m_request;
    std::function<void()> m_saveSession;
    int m_seconds = 0;
    int m_ticks = 0;
    Result m_result = Result::Counting;
    QString m_refusal;
    QString m_countdownText = countdownTextFor(20);
    int m_announcedSeconds = 20;
    QColor m_windowBackground = Qt::black;
    QColor m_warningBackground = QColor(255, 0, 0);
    QColor m_warningTextColour;
};
