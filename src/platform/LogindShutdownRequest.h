#pragma once

#include "platform/ShutdownRequest.h"

#include <QDBusConnection>

// logind's Manager.PowerOff over the system bus, with interactive authorisation allowed so a
// polkit agent may ask the user. The bus is a parameter so the message can be checked on a private bus.
// requestPowerOff returns once logind has answered, or after ReplyWaitMs, whichever comes first.
class LogindShutdownRequest final : public ShutdownRequest {
public:
    static constexpr int ReplyWaitMs = 1000;

    explicit LogindShutdownRequest(QDBusConnection bus = QDBusConnection::systemBus());
    void requestPowerOff() override;

private:
    QDBusConnection m_bus;
};
