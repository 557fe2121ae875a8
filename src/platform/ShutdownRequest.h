#pragma once

// Asks the operating system for an orderly power-off of the whole computer: other programs are
// asked to close, never forced. Called on the UI thread; it sends the request and returns without
// waiting for the answer. A refused or failed request is silent and the computer stays on.
class ShutdownRequest {
public:
    virtual ~ShutdownRequest() = default;
    virtual void requestPowerOff() = 0;
};
