// The .pls and .xspf readers: other players' lists as their writers leave them, and the reader chosen by ending.
#include "tracklist/listfiles/OtherPlayerList.h"
#include "tracklist/listfiles/M3uFile.h"
#include "tracklist/listfiles/PlsFile.h"
#include "tracklist/listfiles/XspfFile.h"

#include <gtest/gtest.h>

namespace {

// One list as bytes, with the entries and the line count its reader must return; the name labels
// failures.
struct Case {
    const char* name;
    QByteArray bytes;
    QStringList entries;
    // What counts as a line depends on the format: the .pls cases count every line of the text,
    // the .xspf cases one for each entry read.
    qsizetype countedLines;
};

// A failed ASSERT leaves only this helper, so the contents are not touched when there are none,
// and the caller's loop goes on to its next case.
void expectRead(otherplayerlist::Reader read, const Case& c, const QString& listPath)
{
    const std::optional<ListFileContents> contents = read(c.bytes, listPath);
    ASSERT_TRUE(contents.has_value()) << c.name;
    EXPECT_EQ(contents->entries, c.entries) << c.name;
    EXPECT_EQ(contents->countedLines, c.countedLines) << c.name;
}

TEST(PlsFile, ReadsTheFileKeysInTheirOrder)
{
    // File numbers are compared as numbers: 2 comes before 10, though as text "10" would sort
    // first. In the third case all seven lines count, although only File1 and File3 give entries:
    // File2 is in another section, FileX has no number and File4 is empty.
    const Case cases[] = {
        {"a list as players write it, entries beside the list and by URI",
         "[playlist]\nFile1=/music/a.mp3\nTitle1=A\nLength1=215\nFile2=b.mp3\n"
         "File3=file:///music/My%20Album/c.mp3\nNumberOfEntries=3\nVersion=2\n",
         {"/music/a.mp3", "/lists/b.mp3", "/music/My Album/c.mp3"},
         8},
        {"numbered out of order, keys in any case, blanks around",
         "[Playlist]\r\nfile10 = /m/ten.mp3\r\nFILE2=/m/two.mp3\r\n",
         {"/m/two.mp3", "/m/ten.mp3"},
         3},
        {"keys of other sections are not tracks; no header at all still reads",
         "File1=/m/first.mp3\n[other]\nFile2=/m/not.mp3\n[playlist]\nFile3=/m/third.mp3\nFileX=/m/no.mp3\nFile4=\n",
         {"/m/first.mp3", "/m/third.mp3"},
         7},
        {"a stream stays an entry", "[playlist]\nFile1=http://radio.example/stream\n", {"http://radio.example/stream"}, 2},
    };
    // The list's path supplies the directory for relative names, so b.mp3 becomes /lists/b.mp3.
    for (const Case& c : cases)
        expectRead(&plsfile::read, c, QStringLiteral("/lists/mix.pls"));
}

TEST(XspfFile, ReadsEachTracksFirstLocation)
{
    // A track gives at most one entry, so its second location is ignored. The relative
    // sub/c%20d.mp3 is both decoded and placed beside the list, while the http address is kept as
    // it is.
    const Case cases[] = {
        {"file URIs, relative URIs beside the list, escapes decoded",
         R"(<?xml version="1.0" encoding="UTF-8"?>
<playlist version="1" xmlns="http://xspf.org/ns/0/"><trackList>
 <track><location>file:///music/Caf%C3%A9/a%20b.mp3</location><title>A</title></track>
 <track><title>B</title><location>sub/c%20d.mp3</location><location>file:///ignored.mp3</location></track>
 <track><location>http://radio.example/s</location></track>
</trackList></playlist>)",
         {QString::fromUtf8("/music/Caf\xc3\xa9/a b.mp3"), "/lists/sub/c d.mp3", "http://radio.example/s"},
         3},
        {"one line of XML still counts a line a track, and a location outside a track is none",
         R"(<playlist><location>file:///no.mp3</location><trackList><track><location>/m/x.mp3</location></track>)"
         R"(<track><location>/m/y.mp3</location></track></trackList></playlist>)",
         {"/m/x.mp3", "/m/y.mp3"},
         2},
        {"a track without a location is passed over",
         "<playlist><trackList><track><title>T</title></track></trackList></playlist>", {}, 0},
    };
    for (const Case& c : cases)
        expectRead(&xspffile::read, c, QStringLiteral("/lists/mix.xspf"));
    // Text that is not XML, or no text at all, gives no contents; a well-formed list without
    // locations, as in the last case above, gives contents with no entries.
    EXPECT_FALSE(xspffile::read("not xml at all", QStringLiteral("/lists/mix.xspf")).has_value());
    EXPECT_FALSE(xspffile::read("", QStringLiteral("/lists/mix.xspf")).has_value());
}

TEST(OtherPlayerList, TheReaderGoesByTheEndingInAnyCase)
{
    // Comparing function addresses shows which reader was chosen without running it.
    EXPECT_EQ(otherplayerlist::readerFor("/l/a.PLS"), &plsfile::read);
    EXPECT_EQ(otherplayerlist::readerFor("/l/a.Xspf"), &xspffile::read);
    EXPECT_EQ(otherplayerlist::readerFor("/l/a.m3u8"), &m3ufile::read);
    for (const char* name : {"a.m3u", "a.M3U8", "a.pls", "a.XSPF"})
        EXPECT_TRUE(otherplayerlist::isOne(name)) << name;
    // Only a whole final ending counts: "apls" has no dot, and "a.xspf.txt" ends in .txt.
    for (const char* name : {"a.mp3", "a.m3l", "apls", "a.xspf.txt"})
        EXPECT_FALSE(otherplayerlist::isOne(name)) << name;
}

} // namespace
