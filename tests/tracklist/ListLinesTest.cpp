// What a line of a play-list (.m3l) or an .m3u list names on the disk: both formats follow the same rules.
#include "tracklist/listfiles/M3lFile.h"
#include "tracklist/listfiles/M3uFile.h"

#include "common/RawNames.h"
#include "files/FileNames.h"
#include "files/RegularFile.h"
#include "files/TextLines.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ListLines : public ::testing::Test {
protected:
    QTemporaryDir dir;
    RawNames made;
    QByteArray folder = filenames::encode(dir.path()) + '/';

    struct Format {
        const char* name;
        std::optional<ListFileContents> (*read)(const QByteArray&, const QString&);
        const char* listName;
    };
    static constexpr Format formats[] = {{"play-list", &m3lfile::read, "l.m3l"}, {".m3u list", &m3ufile::read, "l.m3u"}};

    // The one entry a list holding `line` gives in each format, with the format's name.
    std::vector<std::pair<std::string, QString>> entriesOf(const QByteArray& line) const
    {
        std::vector<std::pair<std::string, QString>> entries;
        for (const Format& format : formats) {
            const std::optional<ListFileContents> contents =
                format.read(line + "\r\n", filenames::decode(folder + format.listName));
            EXPECT_TRUE(contents && contents->entries.size() == 1) << format.name;
            entries.emplace_back(format.name, contents ? contents->entries.value(0) : QString());
        }
        return entries;
    }
};

// A name here may hold a backslash; a list made on Windows writes one between folders.
TEST_F(ListLines, ABackslashIsAFolderOnlyWhereTheLineNamesNoFileAsWritten)
{
    made.file(folder + "back\\slash.mp3", "named");
    made.folder(folder + "sub");
    made.file(folder + "sub/c.mp3", "in sub");
    const struct {
        const char* name;
        QByteArray line;
        QByteArray entry;
    } cases[] = {
        {"relative name holding a backslash", "back\\slash.mp3", folder + "back\\slash.mp3"},
        {"full path holding a backslash", folder + "back\\slash.mp3", folder + "back\\slash.mp3"},
        {"folders written with backslashes", "sub\\c.mp3", folder + "sub/c.mp3"},
        {"no file either way", "none\\x.mp3", folder + "none/x.mp3"},
    };
    for (const auto& c : cases)
        for (const auto& [format, entry] : entriesOf(c.line))
            EXPECT_EQ(filenames::encode(entry).toStdString(), c.entry.toStdString()) << c.name << ", " << format;
}

// A line's bytes that are not UTF-8 may be the very name of a file; written on Windows they are
// Windows-1252 for a name stored here as UTF-8.
TEST_F(ListLines, ALineThatIsNotUtf8OpensTheFileOfItsBytesElseOfItsWindowsText)
{
    made.file(folder + "lat\xE9.mp3", "own bytes");
    made.file(folder + "caf\xC3\xA9.mp3", "utf-8 name");
    const struct {
        QByteArray line;
        QByteArray contents;
    } cases[] = {{"lat\xE9.mp3", "own bytes"}, {"caf\xE9.mp3", "utf-8 name"}};
    for (const auto& c : cases) {
        for (const auto& [format, entry] : entriesOf(c.line)) {
            EXPECT_EQ(textlines::readFile(entry), c.contents) << c.line.toStdString() << ", " << format;
            EXPECT_EQ(filenames::encode(entry).toStdString(), (folder + c.line).toStdString()) << "the line's bytes are kept, " << format;
        }
    }
}

// No name holds a NUL: the bytes before it name another file, which must not play in its place.
TEST_F(ListLines, ALineHoldingANulKeepsItsWholeTextAndOpensNothing)
{
    made.file(folder + "a.mp3", "before the NUL");
    for (const auto& [format, entry] : entriesOf(QByteArray("a.mp3\0tail.mp3", 14))) {
        EXPECT_EQ(filenames::encode(entry).toStdString(), (folder + QByteArray("a.mp3\0tail.mp3", 14)).toStdString()) << format;
        EXPECT_FALSE(isRegularFile(entry)) << format;
        EXPECT_FALSE(textlines::readFile(entry)) << format;
        EXPECT_EQ(m3lfile::write({entry}), QByteArray("a.mp3\0tail.mp3\r\n", 16).prepend(folder)) << format;
    }
}

} // namespace
