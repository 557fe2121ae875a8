#include "platform/LogindShutdownRequest.h"

#include <QDBusError>
#include <QDBusMessage>

LogindShutdownRequest::LogindShutdownRequest(QDBusConnection bus, int replyWaitMs)
    : m_bus(std::move(bus)), m_replyWaitMs(replyWaitMs)
{
}

void LogindShutdownRequest::requestPowerOff()
{
    m_refusal.clear();
    if (!m_bus.isConnected()) {
        // Nothing can be sent, so nothing will shut the computer down.
        const QDBusError error = m_bus.lastError();
        m_refusal = error.message().isEmpty() ? QStringLiteral("no system bus") : error.message();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PowerOff"));
    call << true; // interactive: polkit may ask for authorisation
    call.setInteractiveAuthorizationAllowed(true);
    // Waiting (briefly) for the answer is also what makes sure the message left before the program ends:
    // a plain send() only queues it for Qt's bus thread.
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, m_replyWaitMs);
    if (reply.type() != QDBusMessage::ErrorMessage)
        return;
    switch (QDBusError(reply).type()) {
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
    case QDBusError::Disconnected:
        // No answer in time, or the bus went away under the call: the machine may be going down.
        return;
    default:
        m_refusal = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    }
}
