/*
 * Runs the M3U import against a real list model and scripted dialog answers, with lists written to
 * a temporary directory. The callbacks given to the importer record what it does: the paths whose
 * lengths it asks for, the title it sets and how often it clears the time left. Each test imports,
 * then compares these records with the model's rows.
 */
#include "tracklist/M3uImport.h"
#include "tracklist/TrackListModel.h"

#include "FakeFileDialogs.h"
#include "ListFixtures.h"
#include "files/TextLines.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class M3uImportTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TrackListModel model;
    // Has no TrackLengthReader, so lengths are read during the import itself and the tests can
    // check them without waiting.
    EntryAppender entries{model};
    FakeFileDialogs dialogs;
    QStringList lengthReads;
    QString title = "Quorvane";
    int timeLeftCleared = 0;
    // Declared last because it is built from entries and dialogs, and its callbacks write to the
    // members above.
    M3uImport import{entries, dialogs,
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
    // The first entry is the one shown when the dialog opens; a UTF-8 list has an entry of its own after it.
    EXPECT_EQ(dialogs.requests[0].filter, "WinAMP MP3 List File (*.m3u)|*.m3u|UTF-8 MP3 List File (*.m3u8)|*.m3u8|"
                                          "Other Players' Lists (*.pls;*.xspf)|*.pls;*.xspf|");
    // The old entry is gone, the absolute path stays as written, and the relative b.mp3 is
    // resolved against the list's own directory.
    EXPECT_EQ(texts(), (QStringList{"/music/a.mp3", dir.filePath("b.mp3")}));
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
        // The record is shared by both passes; without this the 29 reads of the first would be
        // counted in the second.
        lengthReads.clear();
        import.importList(writeList("l.m3u", bytes));
        EXPECT_EQ(model.count(), tracks);
        // At 61 lines all 30 entries still go in, but no length is read and the column stays
        // empty.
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
    // The old entry goes even when the file can't be read; only a cancelled dialog keeps the list.
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(title, "Quorvane - [" + missing + "]");
    EXPECT_EQ(timeLeftCleared, 0) << "nothing was imported";
}

} // namespace
