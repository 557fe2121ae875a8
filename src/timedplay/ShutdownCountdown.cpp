#include "timedplay/ShutdownCountdown.h"

#include "platform/ShutdownRequest.h"

namespace {
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kNavy(0, 0, 128);
} // namespace

ShutdownCountdown::ShutdownCountdown(ShutdownRequest& request, QColor initialTextColour)
    : m_request(request), m_label1Text(initialTextColour)
{
}

QString ShutdownCountdown::label2TextFor(int secondsLeft)
{
    return QStringLiteral("Shutdown in T-%1 seconds").arg(secondsLeft);
}

ShutdownCountdown::Result ShutdownCountdown::tick()
{
    if (m_requested)
        return Result::Requested;
    if (m_seconds > 18) {
        m_windowBackground = kNavy;
        m_label1Background = kNavy;
        m_label1Text = kWhite;
    } else if (m_label1Background == kRed) {
        m_label1Background = kWhite;
        m_label1Text = kRed;
    } else {
        m_label1Background = kRed;
        m_label1Text = kWhite;
    }
    if (m_ticks > 4) {
        ++m_seconds;
        m_label2Text = label2TextFor(20 - m_seconds);
        if (m_seconds == 20) {
            m_requested = true;
            m_request.requestPowerOff();
            return Result::Requested;
        }
        m_ticks = 0;
    }
    ++m_ticks;
    return Result::Counting;
}
