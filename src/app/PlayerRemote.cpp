#include "app/PlayerRemote.h"

#include "mpris/MprisService.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace playerremote {

QString send(const QDBusConnection& bus, const QString& method)
{
    if (!bus.isConnected())
        return QStringLiteral("no session bus");
    // Asked before the call, so a missing player is told apart from one that refused.
    if (!bus.interface()->isServiceRegistered(mpris::kServiceName))
        return QStringLiteral("no player is running");
    const QDBusMessage call =
        QDBusMessage::createMethodCall(mpris::kServiceName, mpris::kObjectPath, mpris::kPlayerInterface, method);
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    return {};
}

} // namespace playerremote
