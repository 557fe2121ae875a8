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

    // initialTextColour is Label1's design text colour (the system's highlighted-text colour).
    ShutdownCountdown(ShutdownRequest& request, QColor initialTextColour);

    Result tick();

    int secondsCounted() const { return m_seconds; }
    QString label2Text() const { return m_label2Text; }
    QColor windowBackground() const { return m_windowBackground; }
    QColor label1Background() const { return m_label1Background; }
    QColor label1Text() const { return m_label1Text; }
    bool requested() const { return m_requested; }

    static QString label2TextFor(int secondsLeft);

private:
    ShutdownRequest& m_request;
    int m_seconds = 0;
    int m_ticks = 0;
    bool m_requested = false;
    QString m_label2Text = label2TextFor(20);
    QColor m_windowBackground = Qt::black;
    QColor m_label1Background = QColor(255, 0, 0);
    QColor m_label1Text;
};
