/*
 * Feeds byte strings to the .m3u reader and compares the entries and the line count it returns.
 * The list path passed along matters twice: its folder is put before relative lines, and its
 * extension decides how bytes that are not UTF-8 are decoded. No file is opened, so the paths in
 * the table need not exist. The window title is checked separately.
 */
#include "tracklist/listfiles/M3uFile.h"

#include <gtest/gtest.h>

namespace {

TEST(M3uFile, ReadsEntriesAndCountsEveryLine)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString listPath;
        QStringList entries;
        // Directives and empty lines count, but a line end at the end of the file starts no
        // further line: "b.mp3\r\n" is 1.
        qsizetype lines;
    };
    const QString ete = QString::fromUtf8("\xc3\xa9t\xc3\xa9");
    // U+DC00 plus the byte, a lone low surrogate. Valid UTF-8 never decodes to one, so it can't be
    // mistaken for a real character.
    const QString byteE9(QChar(char16_t(0xDCE9))); // the byte E9 kept (filenames::decode)
    // In the mixed line-end case "\n\r" is two ends, LF and then CR, with an empty line between
    // them; that line becomes "/", the folder of /x.m3u, and makes the count 6. The bytes of the
    // .m3u8 mark stand in a literal of their own because a hex escape runs on through hex digits
    // and would swallow the "a" of a.mp3. The bytes caf\xe9 appear under both extensions: .m3u
    // keeps the byte, .m3u8 puts the replacement character U+FFFD in its place.
    const Case cases[] = {
        {"directives skipped, relative lines resolved against the list's folder",
         "#EXTM3U\r\n#EXTINF:215,Artist - Title\r\n/music/a.mp3\r\nb.mp3",
         "/lists/rock.m3u",
         {"/music/a.mp3", "/lists/b.mp3"},
         4},
        {"relative list path: its folder as given",
         "b.mp3\r\nsub\\c.mp3\r\n",
         "lists/rock.m3u",
         {"lists/b.mp3", "lists/sub/c.mp3"},
         2},
        {"list named without a folder", "b.mp3\r\n", "rock.m3u", {"b.mp3"}, 1},
        {"parent folders stay for the file system to follow",
         "../music/a.mp3\r\n..\\b.mp3\r\n",
         "/home/u/lists/x.m3u",
         {"/home/u/lists/../music/a.mp3", "/home/u/lists/../b.mp3"},
         2},
        {"drive letters stay as they are",
         "C:\\Music\\a.mp3\nc:b.mp3\n/m/b.mp3\n",
         "l/x.m3u",
         {"C:/Music/a.mp3", "c:b.mp3", "/m/b.mp3"},
         3},
        {"file URIs become paths",
         "file:///home/u/My%20Music/a.mp3\r\nfile://localhost/home/u/b.mp3\r\nFILE://LocalHost/c%23.mp3\r\n"
         "file:/home/u/d.mp3\r\nfile:///C:/Music/e.mp3\r\nfile://server/share/f.mp3\r\n",
         "/l/x.m3u",
         {"/home/u/My Music/a.mp3", "/home/u/b.mp3", "/c#.mp3", "/home/u/d.mp3", "C:/Music/e.mp3",
          "//server/share/f.mp3"},
         6},
        {"non-ASCII in file URIs, escaped or not, and an escaped byte that is no UTF-8 kept",
         "file:///m/%C3%A9t%C3%A9.mp3\r\nfile:///m/\xc3\xa9t\xc3\xa9%20x.mp3\r\nfile:///m/caf%E9.mp3\r\n",
         "/l/x.m3u",
         {"/m/" + ete + ".mp3", "/m/" + ete + " x.mp3", "/m/caf" + byteE9 + ".mp3"},
         3},
        {"URIs of other schemes stay as they are",
         "http://radio.example/a%20b\r\nhttps://x/y.mp3\r\n",
         "/l/x.m3u",
         {"http://radio.example/a%20b", "https://x/y.mp3"},
         2},
        {"byte-order mark skipped before the header", "\xef\xbb\xbf#EXTM3U\r\na.mp3\r\n", "/l/x.m3u", {"/l/a.mp3"}, 2},
        {"byte-order mark skipped in .m3u8",
         "\xef\xbb\xbf"
         "a.mp3\n",
         "/l/x.M3U8",
         {"/l/a.mp3"},
         1},
        {"only upper-case #EXT is a directive",
         "#extinf:215,A - T\r\n#EXtM3U\r\n#note\r\n#EXT\r\n",
         "/l/x.m3u",
         {"/l/#extinf:215,A - T", "/l/#EXtM3U", "/l/#note"},
         4},
        {"empty line is the list's folder", "a.mp3\r\n\r\nb.mp3\r\n", "/l/x.m3u", {"/l/a.mp3", "/l/", "/l/b.mp3"}, 3},
        {"folders and files we cannot play stay entries",
         "sub/\r\ncover.jpg\r\n",
         "/l/x.m3u",
         {"/l/sub/", "/l/cover.jpg"},
         2},
        {"CR, LF and CR LF line ends, mixed",
         "a.mp3\rb.mp3\nc.mp3\r\nd.mp3\n\re.mp3",
         "/x.m3u",
         {"/a.mp3", "/b.mp3", "/c.mp3", "/d.mp3", "/", "/e.mp3"},
         6},
        {"backslashes read as slashes", "\\\\server\\share\\a.mp3\r\n", "/x.m3u", {"//server/share/a.mp3"}, 1},
        {".m3u: a line that is no UTF-8 keeps its bytes beside a UTF-8 one",
         "/caf\xe9.mp3\r\n/\xc3\xa9t\xc3\xa9.mp3\r\n",
         "/x.m3u",
         {"/caf" + byteE9 + ".mp3", "/" + ete + ".mp3"},
         2},
        {".m3u8 is UTF-8 only",
         "/caf\xe9.mp3\r\n/\xc3\xa9t\xc3\xa9.mp3\r\n",
         "/x.m3u8",
         {QString::fromUtf8("/caf\xef\xbf\xbd.mp3"), "/" + ete + ".mp3"},
         2},
        {"empty file", "", "/x.m3u", {}, 0},
    };
    for (const Case& c : cases) {
        const std::optional<ListFileContents> contents = m3ufile::read(c.bytes, c.listPath);
        // Must stop the test, since the lines below dereference the result; the cases after a
        // failing one are then not run.
        ASSERT_TRUE(contents) << c.name;
        EXPECT_EQ(contents->entries, c.entries) << c.name;
        // Compared apart from the entries because the two differ: in the first case four lines
        // give two entries.
        EXPECT_EQ(contents->countedLines, c.lines) << c.name;
    }
}

TEST(M3uFile, TitleShowsFullPathWholeAndRelativePathByFileName)
{
    // A path starting with a slash is shown whole, while "lists/rock.m3u" loses its folder and so
    // gets the same title as plain "rock.m3u".
    EXPECT_EQ(m3ufile::windowTitle("/lists/rock.m3u"), "Quorvane - [/lists/rock.m3u]");
    EXPECT_EQ(m3ufile::windowTitle("lists/rock.m3u"), "Quorvane - [rock.m3u]");
    EXPECT_EQ(m3ufile::windowTitle("rock.m3u"), "Quorvane - [rock.m3u]");
}

} // namespace
