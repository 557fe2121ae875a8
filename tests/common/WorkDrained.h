#pragma once

#include "platform/BackgroundWork.h"

#include <QTest>

#include <memory>

// Queues an empty job behind those given so far and waits (bounded) for its result. Jobs hand back in the
// order queued, so by then every job before it has delivered its result or been dropped: a check that one
// delivered nothing can be made at once.
inline bool waitUntilDrained(BackgroundWork& work, int timeoutMs = 5000)
{
    auto delivered = std::make_shared<bool>(false);
    work.run<bool>([](const BackgroundWork::Job&) { return true; }, [delivered](bool) { *delivered = true; });
    return QTest::qWaitFor([&] { return *delivered; }, timeoutMs);
}
