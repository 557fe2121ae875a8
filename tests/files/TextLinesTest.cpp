#include "files/TextLines.h"
#include "files/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct SplitCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

class SplitLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, GivesTheLinesAsTheyStand)
{
    EXPECT_EQ(textlines::decodeLines(GetParam().bytes), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLines,
    ::testing::Values(SplitCase{"empty", "", {}}, SplitCase{"crlf", "a\r\nb\r\n", {"a", "b"}},
                      SplitCase{"lone_cr", "a\rb\r", {"a", "b"}}, SplitCase{"lone_lf_from_linux", "a\nb\n", {"a", "b"}},
                      SplitCase{"last_line_unterminated", "a\r\nb", {"a", "b"}},
                      SplitCase{"empty_lines_count", "\r\n\r\nx\r\n\r\n", {"", "", "x", ""}},
                      SplitCase{"only_crlf", "\r\n", {""}},
                      SplitCase{"lf_then_cr_is_two_ends", "a\n\rb", {"a", "", "b"}},
                      SplitCase{"blanks_kept", "  a b \t\r\n", {"  a b \t"}},
                      SplitCase{"byte_order_mark_skipped", "\xEF\xBB\xBF#EXTM3U\r\nb", {"#EXTM3U", "b"}},
                      SplitCase{"byte_order_mark_alone", "\xEF\xBB\xBF", {}},
                      // Not the UTF-8 it announces: the mark must not change how the line is read.
                      SplitCase{"byte_order_mark_then_windows_1252",
                                "\xEF\xBB\xBF"
                                "caf\xE9",
                                {filenames::decode("caf\xE9")}}),
    [](const auto& info) { return std::string(info.param.name); });

// A list's lines are file names: a line that is not UTF-8 is saved back as the very bytes it was read from.
TEST(TextLines, LinesThatAreNotUtf8AreWrittenBackByteForByte)
{
    // Line 1 UTF-8, line 2 Windows-1252 (e acute, euro sign, en dash), line 3 a truncated UTF-8 sequence.
    const QByteArray bytes = "caf\xC3\xA9\r\ncaf\xE9 \x80 \x96\r\nx\xC3\r\n";
    const QStringList lines = textlines::decodeLines(bytes);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QString::fromUtf8("café"));
    EXPECT_EQ(lines[1], filenames::decode("caf\xE9 \x80 \x96"));
    EXPECT_EQ(lines[2], filenames::decode("x\xC3"));
    EXPECT_EQ(textlines::encodeLines(lines), bytes);
}

TEST(TextLines, TextIsUtf8OrElseWindows1252)
{
    EXPECT_EQ(textlines::decodeText("caf\xC3\xA9"), QString::fromUtf8("café"));
    EXPECT_EQ(textlines::decodeText("caf\xE9 \x80 \x96"), QString::fromUtf8("café € –"));
    EXPECT_EQ(textlines::decodeText("x\xC3"), QString::fromUtf8("xÃ"));
}

TEST(TextLines, EncodesUtf8WithCrLfAfterEveryLine)
{
    EXPECT_EQ(textlines::encodeLines({}), QByteArray());
    EXPECT_EQ(textlines::encodeLines({""}), QByteArray("\r\n"));
    EXPECT_EQ(textlines::encodeLines({QString::fromUtf8("é"), "b"}), QByteArray("\xC3\xA9\r\nb\r\n"));
}

TEST(TextLines, ReadAndWriteWholeFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.txt");
    EXPECT_FALSE(textlines::readFile(path));
    ASSERT_TRUE(textlines::writeFileWhole(path, "abc"));
    EXPECT_EQ(textlines::readFile(path), QByteArray("abc"));
    EXPECT_FALSE(textlines::writeFileWhole(dir.filePath("missing/f.txt"), "abc"));
}

// A write that fails half-way (as on a full disk) must leave the previous file as it was, whether
// the new contents are smaller than Qt's write buffer or larger.
TEST(TextLines, FailedWriteKeepsThePreviousFile)
{
    for (const qsizetype size : {qsizetype(40), qsizetype(64 * 1024)}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.ini");
        ASSERT_TRUE(textlines::writeFileWhole(path, "old contents\r\n"));

        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 4;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool written = textlines::writeFileWhole(path, QByteArray(size, 'x'));
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_FALSE(written) << size;
        EXPECT_EQ(textlines::readFile(path), QByteArray("old contents\r\n")) << size;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"settings.ini"}); // no temporary left
    }
}

// A write killed between its temporary file and the rename leaves that file beside the target (here
// the write is killed by the file size limit); the next write of the same file removes it.
TEST(TextLines, TheNextWriteRemovesTheTemporaryFileAKilledWriteLeft)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Rock.m3l");
    ASSERT_TRUE(textlines::writeFileWhole(path, "old\r\n"));
    EXPECT_EXIT(
        {
            rlimit small{};
            getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 4;
            setrlimit(RLIMIT_FSIZE, &small);
            std::signal(SIGXFSZ, SIG_DFL);
            textlines::writeFileWhole(path, QByteArray(64, 'x'));
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGXFSZ), "");
    const QStringList left = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
    EXPECT_TRUE(left[1].startsWith("Rock.m3l.")) << left[1].toStdString();
    EXPECT_EQ(textlines::readFile(path), QByteArray("old\r\n"));

    ASSERT_TRUE(textlines::writeFileWhole(path, "new\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Rock.m3l"});
    EXPECT_EQ(textlines::readFile(path), QByteArray("new\r\n"));
}

// Only what our own writes of that very file leave: the user's files beside it stay, whatever their names.
TEST(TextLines, LeftoversAreOnlyOurTemporaryFilesOfThatFile)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString path = folder.filePath("Rock.m3l");
    const QStringList ours{"Rock.m3l.quorvane-a1B2c3", "Rock.m3l.quorvane-ZZZZZZ"};
    const QStringList others{"Rock.m3l.backup",          "Rock.m3l.abcdef",           "Rock.m3l.quorvane-abc12",
                             "Rock.m3l.quorvane-abc1234", "Rock.m3l.quorvane-a1-2c3", "Rock.m3l.quorvane-a1B2c3.txt",
                             "Jazz.m3l.quorvane-a1B2c3",  "Rock.m3.quorvane-a1B2c3"};
    for (const QString& name : ours + others)
        ASSERT_TRUE(textlines::writeFileWhole(folder.filePath(name), "x"));
    ASSERT_TRUE(folder.mkdir("Rock.m3l.quorvane-f0lder"));
    ASSERT_TRUE(QFile::link(folder.filePath("Jazz.m3l.quorvane-a1B2c3"), folder.filePath("Rock.m3l.quorvane-l1nk00")));

    textlines::removeLeftovers(path);
    QStringList expected = others;
    expected << "Rock.m3l.quorvane-f0lder"
             << "Rock.m3l.quorvane-l1nk00";
    expected.sort();
    EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name), expected);
}

// The temporary file takes the place of the old one: the file keeps its permissions, and a link its target.
TEST(TextLines, AWriteKeepsPermissionsAndFollowsALink)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    ASSERT_TRUE(textlines::writeFileWhole(path, "a"));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QFile::Permissions permissions = QFile::permissions(path);
    const QString link = dir.filePath("link.ini");
    ASSERT_TRUE(QFile::link("settings.ini", link));

    ASSERT_TRUE(textlines::writeFileWhole(link, "b"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(textlines::readFile(path), QByteArray("b"));
    EXPECT_EQ(QFile::permissions(path), permissions);

    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
    if (::geteuid() != 0) { // root may write anything
        EXPECT_FALSE(textlines::writeFileWhole(path, "c")) << "a file that may not be written stays";
    }
}

} // namespace
