#include "platform/LogindShutdownRequest.h"

#include <QDBusMessage>

LogindShutdownRequest::LogindShutdownRequest(QDBusConnection bus) : m_bus(std::move(bus)) {}

void LogindShutdownRequest::requestPowerOff()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PowerOff"));
    call << true; // interactive: polkit may ask for authorisation
    call.setInteractiveAuthorizationAllowed(true);
    // The program ends right after this call. A plain send() only queues the message for Qt's bus
    // thread, and an exit that follows at once loses it more often than not; waiting (briefly) for
    // logind's answer is what makes sure it left. The answer itself is not looked at.
    m_bus.call(call, QDBus::Block, ReplyWaitMs);
}
