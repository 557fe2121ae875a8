#pragma once

// A thread's nice value. Linux keeps one per thread (setpriority with a thread id acts on that thread
// alone), so each of these acts on the calling thread only; any thread may call, none blocks.

// The calling thread's nice value (0 when it cannot be read).
int niceOfThisThread();

// Sets the calling thread's nice value; false when its limits (RLIMIT_NICE, CAP_SYS_NICE) refuse it.
bool setNiceOfThisThread(int nice);

// Lowers the calling thread to nice value `nice`, so that the UI thread is served first whenever it wakes;
// a thread already that low or lower is left as it is. True when the thread now runs at `nice` or lower.
bool lowerThisThread(int nice);
