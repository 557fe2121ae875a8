#include "platform/LogindShutdownRequest.h"

#include <QDBusMessage>

LogindShutdownRequest::LogindShutdownRequest(QDBusConnection bus) : m_bus(std::move(bus)) {}

void LogindShutdownRequest::requestPowerOff()
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                       QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PowerOff"));
    call << true; // interactive: polkit may ask for authorisation
    call.setInteractiveAuthorizationAllowed(true);
    // send() does not wait for the reply; the program ends right after, whatever logind answers.
    m_bus.send(call);
}
