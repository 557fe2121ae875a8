#include "tracklist/M3uImport.h"
#include "tracklist/TrackListModel.h"

#include "FakeFileDialogs.h"
#include "ListFixtures.h"
#include "platform/TextLines.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(M3uList, ReadsEntriesAndCountsEveryLine)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString listPath;
        QStringList entries;
        qsizetype lines;
    };
    const Case cases[] = {
        {"directives skipped, full list path leaves every line as it is",
         "#EXTM3U\r\n#EXTINF:215,Artist - Title\r\n/music/a.mp3\r\nb.mp3",
         "/lists/rock.m3u",
         {"/music/a.mp3", "b.mp3"},
         4},
        {"relative list path puts its folder in front of every line",
         "b.mp3\r\nsub\\c.mp3\r\n",
         "lists/rock.m3u",
         {"lists/b.mp3", "lists/sub/c.mp3"},
         2},
        {"the prefix is decided on the list path, not on the line",
         "C:\\Music\\a.mp3\n/m/b.mp3\n",
         "l/x.m3u",
         {"l/C:/Music/a.mp3", "l//m/b.mp3"},
         2},
        {"only upper-case #EXT is a directive",
         "#extinf:215,A - T\r\n#EXtM3U\r\n#note\r\n#EXT\r\n",
         "/x.m3u",
         {"#extinf:215,A - T", "#EXtM3U", "#note"},
         4},
        {"empty line is the prefix alone (full path)", "a.mp3\r\n\r\nb.mp3\r\n", "/l/x.m3u", {"a.mp3", "", "b.mp3"}, 3},
        {"empty line is the prefix alone (relative path)", "\r\n", "l/x.m3u", {"l/"}, 1},
        {"CR, LF and CR LF line ends",
         "a.mp3\rb.mp3\nc.mp3\r\nd.mp3",
         "/x.m3u",
         {"a.mp3", "b.mp3", "c.mp3", "d.mp3"},
         4},
        {"backslashes read as slashes", "\\\\server\\share\\a.mp3\r\n", "/x.m3u", {"//server/share/a.mp3"}, 1},
        {"Windows-1252 line beside a UTF-8 one",
         "caf\xe9.mp3\r\n\xc3\xa9t\xc3\xa9.mp3\r\n",
         "/x.m3u",
         {QString::fromUtf8("caf\xc3\xa9.mp3"), QString::fromUtf8("\xc3\xa9t\xc3\xa9.mp3")},
         2},
        {"empty file", "", "/x.m3u", {}, 0},
    };
    for (const Case& c : cases) {
        const m3ulist::Contents contents = m3ulist::read(c.bytes, c.listPath);
        EXPECT_EQ(contents.entries, c.entries) << c.name;
        EXPECT_EQ(contents.lineCount, c.lines) << c.name;
    }
}

TEST(M3uList, TitleShowsFullPathWholeAndRelativePathByFileName)
{
    EXPECT_EQ(M3uImport::windowTitle("/lists/rock.m3u"), "Quorvane - [/lists/rock.m3u]");
    EXPECT_EQ(M3uImport::windowTitle("lists/rock.m3u"), "Quorvane - [rock.m3u]");
    EXPECT_EQ(M3uImport::windowTitle("rock.m3u"), "Quorvane - [rock.m3u]");
}

class M3uImportTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TrackListModel model;
    FakeFileDialogs dialogs;
    QStringList lengthReads;
    QString title = "Quorvane";
    int timeLeftCleared = 0;
    M3uImport import{model, dialogs,
                     [this](const QString& path) {
                         lengthReads.append(path);
                         return QStringLiteral("0:02");
                     },
                     [this](const QString& t) { title = t; }, [this] { ++timeLeftCleared; }};

    QString writeList(const QString& name, const QByteArray& bytes)
    {
        return writeTestFile(QDir(dir.path()), name, bytes);
    }
    QStringList texts() const { return entryTexts(model); }
};

TEST_F(M3uImportTest, DialogChoiceReplacesListReadsLengthsAndSetsTitle)
{
    model.addEntry("/old.mp3");
    const QString path = writeList("rock.m3u", "#EXTM3U\r\n#EXTINF:215,Artist - Title\r\n/music/a.mp3\r\nb.mp3\r\n");
    dialogs.answers = {path};
    import.importList();

    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.kinds, QStringList{"open"});
    EXPECT_EQ(dialogs.requests[0].defaultExtension, ".M3U");
    EXPECT_EQ(dialogs.requests[0].title, "Open MP3 File List");
    EXPECT_EQ(dialogs.requests[0].filter, "WinAMP MP3 List File (*.m3u)|*.m3u|");
    EXPECT_EQ(texts(), (QStringList{"/music/a.mp3", "b.mp3"}));
    EXPECT_EQ(lengthReads, texts());
    EXPECT_EQ(model.length(2), "0:02");
    EXPECT_EQ(model.mark(1), MarkNone);
    EXPECT_EQ(title, "Quorvane - [" + path + "]");
    EXPECT_EQ(timeLeftCleared, 1);
}

TEST_F(M3uImportTest, CancelChangesNothing)
{
    model.addEntry("/old.mp3");
    import.importList(); // no answer queued: cancel
    EXPECT_EQ(texts(), QStringList{"/old.mp3"});
    EXPECT_EQ(title, "Quorvane");
    EXPECT_EQ(timeLeftCleared, 0);
}

TEST_F(M3uImportTest, DirectiveLinesCountTowardsTheLengthLimit)
{
    // A header and an information line before each track: 29 tracks make 59 lines, 30 make 61.
    for (const int tracks : {29, 30}) {
        QByteArray bytes = "#EXTM3U\r\n";
        for (int i = 0; i < tracks; ++i)
            bytes += "#EXTINF:1,T\r\n/t" + QByteArray::number(i) + ".mp3\r\n";
        lengthReads.clear();
        import.importList(writeList("l.m3u", bytes));
        EXPECT_EQ(model.count(), tracks);
        EXPECT_EQ(lengthReads.size(), tracks == 29 ? 29 : 0) << tracks;
        EXPECT_EQ(model.length(tracks), tracks == 29 ? "0:02" : "") << tracks;
    }
}

TEST_F(M3uImportTest, CommandLineNameSkipsDialogAndUnreadableFileLeavesEmptyListUnderNewTitle)
{
    model.addEntry("/old.mp3");
    const QString missing = dir.filePath("missing.m3u");
    import.importList(missing);
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_EQ(dialogs.fileName(".M3U"), missing) << "the next dialog opens at the given name";
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(title, "Quorvane - [" + missing + "]");
    EXPECT_EQ(timeLeftCleared, 0) << "nothing was imported";
}

} // namespace
