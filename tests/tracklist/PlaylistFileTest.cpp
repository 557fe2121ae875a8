/*
 * Checks reading and writing of .m3l bytes through the playlistfile functions. A line is turned
 * into an entry with the help of the list's path, whose folder goes before relative names; full
 * paths and drive letters get no prefix. Nothing is read from disk.
 */
#include "tracklist/PlaylistFile.h"

#include <gtest/gtest.h>

namespace {

// The unnamed namespace keeps this type apart from the PrefixCase in M3lFileTest.cpp, which has
// one field more.
struct PrefixCase {
    const char* line;
    const char* entry;
};

class PlaylistPrefix : public ::testing::TestWithParam<PrefixCase> {};

// Lines read from /lists/x.m3l.
TEST_P(PlaylistPrefix, LineBecomesEntry)
{
    // Ends the line, so that the "" case is one empty line and not an empty file.
    const QByteArray bytes = QByteArray(GetParam().line) + "\r\n";
    EXPECT_EQ(playlistfile::readEntries(bytes, "/lists/x.m3l"), QStringList{GetParam().entry});
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaylistPrefix,
                         ::testing::Values(PrefixCase{"a.mp3", "/lists/a.mp3"},
                                           PrefixCase{"/music/b.mp3", "/music/b.mp3"},
                                           PrefixCase{"sub/c.mp3", "/lists/sub/c.mp3"}, PrefixCase{"", "/lists/"},
                                           PrefixCase{" a.mp3", "/lists/ a.mp3"},
                                           // lists made on other systems
                                           PrefixCase{"D:\\b.mp3", "D:/b.mp3"},
                                           PrefixCase{"sub\\c.mp3", "/lists/sub/c.mp3"},
                                           PrefixCase{"\\Music\\a.mp3", "/Music/a.mp3"},
                                           PrefixCase{"\\\\server\\share\\a.mp3", "//server/share/a.mp3"}));

TEST(PlaylistFile, NameWithoutFolderGivesNoPrefix)
{
    // A list path without a slash has no folder to put in front, so the name stays bare.
    EXPECT_EQ(playlistfile::readEntries("a.mp3\r\n", "x.m3l"), QStringList{"a.mp3"});
    EXPECT_EQ(playlistfile::fileNamePart("/lists/Rock.m3l"), "Rock.m3l");
    EXPECT_EQ(playlistfile::fileNamePart("Rock.m3l"), "Rock.m3l");
}

TEST(PlaylistFile, WriteThenReadGivesTheSameEntries)
{
    const QStringList entries{"/music/a.mp3", QString::fromUtf8("/music/Björk – ü.mp3"), "/music/a.mp3", "C:/x.wav"};
    const QByteArray bytes = playlistfile::write(entries);
    EXPECT_TRUE(bytes.endsWith("C:/x.wav\r\n"));
    // Read under a different folder on purpose: these entries are full paths, so the list's place
    // must not change them.
    EXPECT_EQ(playlistfile::readEntries(bytes, "/elsewhere/l.m3l"), entries);
    // No entries give no bytes, not a lone line end, which would read back as a folder entry.
    EXPECT_EQ(playlistfile::write({}), QByteArray());
    EXPECT_TRUE(playlistfile::readEntries({}, "/l.m3l").isEmpty());
}

} // namespace
