/*
 * Reads and sets the calling thread's nice value by its thread id.
 */
#include "platform/ThreadNice.h"

#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

int niceOfThisThread()
{
    // -1 is also a valid nice value, so errno alone tells failure.
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
    return errno == 0 ? nice : 0;
}

bool setNiceOfThisThread(int nice)
{
    return ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), nice) == 0;
}

bool lowerThisThread(int nice)
{
    return niceOfThisThread() >= nice || setNiceOfThisThread(nice);
}
