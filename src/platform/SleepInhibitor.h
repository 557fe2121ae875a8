#pragma once

// Asks the desktop not to suspend the computer for idleness while the program is busy (music playing, a
// count-down running). It never holds off a suspend or a shutdown the user asks for, and the screen may still
// blank. UI thread; never blocks: the desktop's answer comes later, and a desktop that cannot be asked is
// simply not asked.
class SleepInhibitor {
public:
    virtual ~SleepInhibitor() = default;
    virtual void setHeld(bool held) = 0;
};
