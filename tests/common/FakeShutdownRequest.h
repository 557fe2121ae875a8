#pragma once

#include "platform/ShutdownRequest.h"

#include <QString>
#include <QStringList>

// Counts the power-off requests and refuses them with refusalText when it is set. Each request is also
// appended to log, which a test may share with other stand-ins to see the order of events.
struct FakeShutdownRequest : ShutdownRequest {
    void requestPowerOff() override
    {
        ++requests;
        log << "request";
    }
    QString refusal() const override { return refusalText; }

    int requests = 0;
    QString refusalText;
    QStringList log;
};
