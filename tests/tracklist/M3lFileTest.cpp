/*
 * Checks how the bytes of an .m3l list become entries and how entries become bytes again. Reading
 * takes the list's own path along with the bytes, because relative lines are put behind the folder
 * of that path. A parameterised test covers single lines, and plain tests cover list names without
 * a folder, the window title and the round trip through write and read.
 */
#include "tracklist/listfiles/M3lFile.h"
#include "tracklist/listfiles/ListPaths.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

QStringList entriesOf(const QByteArray& bytes, const QString& listPath)
{
    // Dereferences the result unchecked, so it suits just those inputs for which read returns
    // contents.
    return m3lfile::read(bytes, listPath)->entries;
}

struct PrefixCase {
    const char* name;
    const char* line;
    const char* entry;
};

// Names the case in gtest's output as the line and what it becomes, not as the struct's bytes.
void PrintTo(const PrefixCase& c, std::ostream* os)
{
    *os << '"' << c.line << "\" -> \"" << c.entry << '"';
}

class M3lLine : public ::testing::TestWithParam<PrefixCase> {};

// Lines read from /lists/x.m3l.
TEST_P(M3lLine, BecomesEntry)
{
    // The line end makes the "" case one empty line; without it the bytes would be empty and give
    // no entry at all.
    const QByteArray bytes = QByteArray(GetParam().line) + "\r\n";
    EXPECT_EQ(entriesOf(bytes, "/lists/x.m3l"), QStringList{GetParam().entry});
}

// The last argument turns the name field into the test's name, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, M3lLine,
    ::testing::Values(PrefixCase{"FileName", "a.mp3", "/lists/a.mp3"},
                      PrefixCase{"FullPath", "/music/b.mp3", "/music/b.mp3"},
                      PrefixCase{"SubFolder", "sub/c.mp3", "/lists/sub/c.mp3"},
                      PrefixCase{"EmptyLine", "", "/lists/"},
                      PrefixCase{"LeadingSpaceKept", " a.mp3", "/lists/ a.mp3"},
                      // lists made on other systems
                      PrefixCase{"DriveLetter", "D:\\b.mp3", "D:/b.mp3"},
                      PrefixCase{"BackslashedSubFolder", "sub\\c.mp3", "/lists/sub/c.mp3"},
                      PrefixCase{"BackslashedFullPath", "\\Music\\a.mp3", "/Music/a.mp3"},
                      PrefixCase{"NetworkPath", "\\\\server\\share\\a.mp3", "//server/share/a.mp3"}),
    [](const ::testing::TestParamInfo<PrefixCase>& info) { return std::string(info.param.name); });

TEST(M3lFile, NameWithoutFolderGivesNoPrefix)
{
    EXPECT_EQ(entriesOf("a.mp3\r\n", "x.m3l"), QStringList{"a.mp3"});
    EXPECT_EQ(listpaths::fileNamePart("/lists/Rock.m3l"), "Rock.m3l");
    EXPECT_EQ(listpaths::fileNamePart("Rock.m3l"), "Rock.m3l");
    EXPECT_EQ(m3lfile::windowTitle("/lists/Rock.m3l"), "Quorvane - [Rock.m3l]");
}

TEST(M3lFile, WriteThenReadGivesTheSameEntries)
{
    // The repeated path must come back twice, and all the paths are full ones, so reading under
    // another folder adds no prefix.
    const QStringList entries{"/music/a.mp3", QString::fromUtf8("/music/Björk – ü.mp3"), "/music/a.mp3", "C:/x.wav"};
    const QByteArray bytes = m3lfile::write(entries);
    EXPECT_TRUE(bytes.endsWith("C:/x.wav\r\n"));
    EXPECT_EQ(entriesOf(bytes, "/elsewhere/l.m3l"), entries);
    // Four entries, the repeated one included, count as four lines.
    EXPECT_EQ(m3lfile::read(bytes, "/l.m3l")->countedLines, 4);
    EXPECT_EQ(m3lfile::write({}), QByteArray());
    EXPECT_TRUE(entriesOf({}, "/l.m3l").isEmpty());
}

} // namespace
