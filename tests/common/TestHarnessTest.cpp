#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QtGlobal>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Hangs in an event loop, as a widget test waiting for a signal that never comes; run only by the test below.
TEST(TestTimeBound, HangsWhenAsked)
{
    if (!qEnvironmentVariableIsSet("QUORVANE_TEST_HANG"))
        GTEST_SKIP() << "run by TestTimeBound.EndsAHungTestAndNamesIt";
    QEventLoop loop;
    loop.exec();
}

// This program again, running only the hanging test under a bound of 1 s: the program fails, naming the test.
TEST(TestTimeBound, EndsAHungTestAndNamesIt)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUORVANE_TEST_HANG", "1");
    environment.insert("QUORVANE_TEST_BOUND_SECONDS", "1");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=TestTimeBound.HangsWhenAsked"});
    ASSERT_TRUE(child.waitForFinished(30000)) << "the bound did not end the hung test";
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), EXIT_FAILURE);
    EXPECT_TRUE(output.contains("TestTimeBound.HangsWhenAsked ran past its bound of 1 s")) << output.toStdString();
}

TEST(TestMessages, ACriticalMessageFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(qCritical("the rule slipped"), "critical message: the rule slipped");
}

} // namespace
