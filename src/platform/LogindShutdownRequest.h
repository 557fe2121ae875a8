#pragma once

#include "platform/ShutdownRequest.h"

#include <QDBusConnection>

// logind's Manager.PowerOff over the system bus, with interactive authorisation allowed so a
// polkit agent may ask the user. The bus is a parameter so the message can be checked on a private bus.
// requestPowerOff blocks the calling thread until logind has answered, or for at most replyWaitMs.
class LogindShutdownRequest final : public ShutdownRequest {
public:
    static constexpr int ReplyWaitMs = 1000;

    explicit LogindShutdownRequest(QDBusConnection bus = QDBusConnection::systemBus(), int replyWaitMs = ReplyWaitMs);
    void requestPowerOff() override;
    QString refusal() const override { return m_refusal; }

private:
    QDBusConnection m_bus;
    int m_replyWaitMs;
    QString m_refusal;
};
