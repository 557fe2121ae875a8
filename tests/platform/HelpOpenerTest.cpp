/*
 * Lays out a temporary prefix for each case and checks which help page a HelpOpener given its bin
 * folder settles on.
 */
#include "platform/HelpOpener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The assertions return only from this helper, so a failure here is recorded while the calling
// test carries on.
void touch(const QString& path)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(HelpOpener, FindsThePageBesideTheProgramOrWhereItIsInstalled)
{
    struct Case {
        const char* name;
        QStringList files; // relative to the prefix; the program lives in bin/
        const char* expected;
    };
    const Case cases[] = {
        {"build folder", {"bin/help.htm"}, "bin/help.htm"},
        {"installed", {"share/quorvane/help.htm"}, "share/quorvane/help.htm"},
        {"both: the program's own folder wins", {"bin/help.htm", "share/quorvane/help.htm"}, "bin/help.htm"},
        {"neither: the program folder, where a missing page opens nothing", {}, "bin/help.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir prefix;
        const QDir root(prefix.path());
        // Made for every case, since the "installed" and "neither" rows put no file in bin.
        ASSERT_TRUE(root.mkpath("bin"));
        for (const QString& file : c.files)
            touch(root.filePath(file));
        EXPECT_EQ(HelpOpener(root.filePath("bin")).helpPath(), root.filePath(c.expected));
    }
}

} // namespace
