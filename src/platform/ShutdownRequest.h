#pragma once

// Asks the operating system for an orderly power-off of the whole computer: other programs are
// asked to close, never forced. Called on the UI thread; it returns once the request has gone out
// (within about a second), and its outcome is not examined. A refused or failed request is silent and
// the computer stays on.
class ShutdownRequest {
public:
    virtual ~ShutdownRequest() = default;
    virtual void requestPowerOff() = 0;
};
