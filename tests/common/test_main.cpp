// Threads: the tests run on the main thread; the time bound's watchdog waits on a thread of its own and sees
// only which test runs and its deadline, under one mutex.
#include <QApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {
// The offscreen platform warns about every window feature it lacks; those lines would bury a
// failure's own output. A critical message is a fault the program reports about itself: it fails the test.
void quietPlatformWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    if (type == QtCriticalMsg)
        ADD_FAILURE() << "critical message: " << message.toStdString();
}

// Ends the program, naming the test, when one test runs past its bound: a hang fails at once instead of at
// CTest's timeout. It waits on its own thread, so a test stuck in an event loop is caught as one in a loop.
class TestTimeBound final : public ::testing::EmptyTestEventListener {
public:
    explicit TestTimeBound(std::chrono::seconds bound) : m_bound(bound), m_thread([this] { watch(); }) {}
    ~TestTimeBound() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_changed.notify_one();
        m_thread.join();
    }

    void OnTestStart(const ::testing::TestInfo& test) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_running = std::string(test.test_suite_name()) + "." + test.name();
            m_deadline = std::chrono::steady_clock::now() + m_bound;
        }
        m_changed.notify_one();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_running.clear();
        }
        m_changed.notify_one();
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_quit) {
            if (m_running.empty()) {
                m_changed.wait(lock);
            } else if (std::chrono::steady_clock::now() >= m_deadline) {
                fprintf(stderr, "[  HUNG    ] %s ran past its bound of %lld s\n", m_running.c_str(),
                        static_cast<long long>(m_bound.count()));
                fflush(stderr);
                fflush(stdout);
                std::_Exit(EXIT_FAILURE);
            } else {
                m_changed.wait_until(lock, m_deadline);
            }
        }
    }

    const std::chrono::seconds m_bound;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_running; // empty between tests
    std::chrono::steady_clock::time_point m_deadline;
    bool m_quit = false;
    std::thread m_thread; // last: starts after everything it uses
};

// 60 s unless QUORVANE_TEST_BOUND_SECONDS says otherwise (a test of the bound itself sets a short one).
std::chrono::seconds testTimeBound()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("QUORVANE_TEST_BOUND_SECONDS", &ok);
    return std::chrono::seconds(ok && seconds > 0 ? seconds : 60);
}
} // namespace

// Every test program runs with a QApplication so that models, widgets and queued signals work.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietPlatformWarnings);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    TestTimeBound bound(testTimeBound());
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(&bound);
    const int result = RUN_ALL_TESTS();
    listeners.Release(&bound);
    return result;
}
