#pragma once

#include <QString>

// Asks the operating system for an orderly power-off of the whole computer: other programs are
// asked to close, never forced. Called on the UI thread; it returns once the system has answered or
// after a bounded wait (about a second), whichever comes first.
class ShutdownRequest {
public:
    virtual ~ShutdownRequest() = default;
    virtual void requestPowerOff() = 0;
    // Why the system refused the last request, in its own words; empty when it was accepted, when no
    // answer came within the wait (the machine may be going down already), or before any request.
    virtual QString refusal() const { return {}; }
};
