// kill, Ctrl+C and a closed terminal reach the UI thread as a Qt signal; the process lives on to close itself.
#include "platform/TerminationSignals.h"

#include <QSignalSpy>
#include <csignal>
#include <gtest/gtest.h>

namespace {

TEST(TerminationSignals, EachSignalArrivesOnTheUiThreadInsteadOfEndingTheProcess)
{
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        TerminationSignals signals_;
        ASSERT_TRUE(signals_.isActive());
        QSignalSpy received(&signals_, &TerminationSignals::received);
        ASSERT_EQ(std::raise(number), 0); // without the handler, the test program ends here
        ASSERT_TRUE(received.wait(5000));
        EXPECT_EQ(received.size(), 1);
        EXPECT_EQ(received.front().front().toInt(), number);
    }
}

TEST(TerminationSignals, TheHandlersFromBeforeComeBackWhenItGoes)
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction saved = {};
    ASSERT_EQ(sigaction(SIGHUP, &ignore, &saved), 0);
    {
        TerminationSignals signals_;
        struct sigaction during = {};
        sigaction(SIGHUP, nullptr, &during);
        EXPECT_NE(during.sa_handler, SIG_IGN);
    }
    struct sigaction after = {};
    sigaction(SIGHUP, &saved, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
}

} // namespace
