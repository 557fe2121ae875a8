/*
 * Drives the shutdown count-down as a state machine advanced by tick(), which updates the colours
 * and texts that the window reads back afterwards. The tick that completes the last second saves,
 * makes the request and fixes the result for good.
 */
#include "timedplay/ShutdownCountdown.h"

#include "platform/ShutdownRequest.h"

namespace {
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kNavy(0, 0, 128);
} // namespace

ShutdownCountdown::ShutdownCountdown(ShutdownRequest& request, std::function<void()> saveSession,
                                     QColor initialTextColour)
    : m_request(request), m_saveSession(std::move(saveSession)), m_warningTextColour(initialTextColour)
{
}

QString ShutdownCountdown::countdownTextFor(int secondsLeft)
{
    return QStringLiteral("Shutdown in T-%1 seconds").arg(secondsLeft);
}

QString ShutdownCountdown::alertTextFor(int secondsLeft)
{
    return QStringLiteral("WARNING! %1. (Press any key to cancel)").arg(countdownTextFor(secondsLeft));
}

QString ShutdownCountdown::refusedText(const QString& reason)
{
    return QStringLiteral("COULD NOT SHUT DOWN THE COMPUTER: %1").arg(reason);
}

ShutdownCountdown::Result ShutdownCountdown::tick()
{
    if (m_result != Result::Counting)
        return m_result;
    // Tested before the seconds advance, so navy appears one tick after the text shows 1. Until
    // then each tick swaps red and white.
    if (m_seconds > 18) {
        m_windowBackground = kNavy;
        m_warningBackground = kNavy;
        m_warningTextColour = kWhite;
    } else if (m_warningBackground == kRed) {
        m_warningBackground = kWhite;
        m_warningTextColour = kRed;
    } else {
        m_warningBackground = kRed;
        m_warningTextColour = kWhite;
    }
    if (m_ticks > 4) {
        ++m_seconds;
        m_countdownText = countdownTextFor(20 - m_seconds);
        // Seconds 5, 10 and 15 announce 15, 10 and 5; the second test keeps 0 from being
        // announced.
        if ((20 - m_seconds) % 5 == 0 && m_seconds < 20)
            m_announcedSeconds = 20 - m_seconds;
        if (m_seconds == 20) {
            if (m_saveSession)
                m_saveSession();
            m_request.requestPowerOff();
            m_refusal = m_request.refusal();
            m_result = m_refusal.isEmpty() ? Result::PoweringOff : Result::Refused;
            return m_result;
        }
        // The increment below makes this 1, so later seconds need 5 ticks: they advance on ticks
        // 6, 11, 16 and so on to 101.
        m_ticks = 0;
    }
    ++m_ticks;
    return Result::Counting;
}
