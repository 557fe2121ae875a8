/*
 * Runs the list commands (load, save, new) and the adding of files and folders against a real
 * model, with faked dialogs and real files in a temporary folder. Queued answers feed the dialogs,
 * the commands change the model through the shared appender, and the title and length callbacks
 * leave their traces in the fixture. Several tests save a list and load it back, because names
 * have to survive that trip byte for byte.
 */
#include "tracklist/ListCommands.h"
#include "tracklist/AddTracks.h"
#include "tracklist/EntryFeeder.h"
#include "tracklist/TrackListModel.h"

#include "FakeFileDialogs.h"
#include "ListFixtures.h"
#include "files/FileNames.h"
#include "files/TextLines.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ListCommandsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TrackListModel model;
    // The appender, dialogs and length reader are handed to the commands below, so they must be
    // declared above them. This appender is made without a feeder, so the tests can check the
    // model as soon as a command returns.
    EntryAppender entries{model};
    FakeFileDialogs dialogs;
    QStringList lengthReads;
    QString title = "Quorvane";
    LengthReader readLength = [this](const QString& path) {
        lengthReads.append(path);
        return QStringLiteral("3:05");
    };
    ListCommands commands{entries, dialogs, readLength, [this](const QString& t) { title = t; }};
    AddTracks adding{entries, dialogs, readLength};

    QString writeList(const QString& name, const QByteArray& bytes)
    {
        return writeTestFile(QDir(dir.path()), name, bytes);
    }
    QStringList texts() const { return entryTexts(model); }
};

TEST_F(ListCommandsTest, LoadReplacesListSetsTitleAndReadsLengthsOfShortList)
{
    model.addEntry("/old.mp3");
    const QString path = writeList("Rock.m3l", "a.mp3\r\n/m/b.wav");
    dialogs.answers = {path};
    commands.loadList();

    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.kinds, QStringList{"open"});
    EXPECT_EQ(dialogs.requests[0].title, "Open MP3 File List");
    EXPECT_EQ(dialogs.requests[0].defaultExtension, ".M3L");
    EXPECT_EQ(dialogs.requests[0].filter, "MP3 List File (*.m3l)|*.m3l|");
    EXPECT_EQ(title, "Quorvane - [Rock.m3l]");
    // The relative line is joined to the folder the list file lies in, while the full path stays
    // as written.
    EXPECT_EQ(texts(), (QStringList{dir.filePath("a.mp3"), "/m/b.wav"}));
    EXPECT_EQ(model.length(2), "3:05");
    EXPECT_EQ(lengthReads, texts());
}

TEST_F(ListCommandsTest, LoadReadsLengthsOnlyBelowSixtyLines)
{
    // The two counts around the limit: 59 lines have their lengths read, 60 lines have none read.
    for (const int lines : {59, 60}) {
        QByteArray bytes;
        for (int i = 0; i < lines; ++i)
            bytes += "/t" + QByteArray::number(i) + ".mp3\r\n";
        lengthReads.clear();
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        commands.loadList(writeList("l.m3l", bytes));
        EXPECT_EQ(model.count(), lines);
        EXPECT_EQ(inserts.count(), 1) << "one model insertion";
        EXPECT_EQ(lengthReads.size(), lines < 60 ? lines : 0) << lines << " lines";
        EXPECT_EQ(model.length(lines), lines < 60 ? "3:05" : "");
    }
}

TEST_F(ListCommandsTest, CommandLineNameSkipsDialogAndIsRemembered)
{
    const QString path = writeList("x.m3l", "");
    commands.loadList(path);
    EXPECT_TRUE(dialogs.kinds.isEmpty());
    // A name passed in directly is remembered in the same place as one chosen in a dialog.
    EXPECT_EQ(dialogs.fileName(".M3L"), path);
    EXPECT_EQ(title, "Quorvane - [x.m3l]");
}

TEST_F(ListCommandsTest, UnreadableFileLeavesEmptyListUnderNewTitle)
{
    model.addEntry("/old.mp3");
    // The old entries go and the title changes even though the file cannot be read, so a failed
    // load does not leave the old list in view.
    commands.loadList(dir.filePath("missing.m3l"));
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(title, "Quorvane - [missing.m3l]");
}

TEST_F(ListCommandsTest, SaveWritesEveryEntryAndTheSavedListLoadsBack)
{
    model.addEntries({"/m/a.mp3", "/m/b.mp3", "/m/a.mp3"});
    // Marks are not part of the list file: this one is gone after the list is loaded back.
    model.setMark(1, MarkPlayed);
    const QString path = dir.filePath("mine.M3L");
    // One answer for the save dialog and one for the open dialog that follows.
    dialogs.answers = {path, path};
    commands.saveList();
    EXPECT_EQ(dialogs.kinds, QStringList{"save"});
    EXPECT_EQ(dialogs.requests[0].title, "Save MP3 File List");
    EXPECT_EQ(title, "Quorvane - [mine.M3L]");
    // The repeated entry is written twice, and the last line ends in a line break like the others.
    EXPECT_EQ(textlines::readFile(path), QByteArray("/m/a.mp3\r\n/m/b.mp3\r\n/m/a.mp3\r\n"));

    commands.loadList();
    EXPECT_EQ(texts(), (QStringList{"/m/a.mp3", "/m/b.mp3", "/m/a.mp3"}));
    EXPECT_EQ(model.mark(1), MarkNone);
    EXPECT_EQ(model.length(3), "3:05");
}

// A list's names go back to a list file as the very bytes they were read from, whatever their encoding.
TEST_F(ListCommandsTest, LoadThenSaveKeepsEveryByteOfEachName)
{
    // The first name has a lone E9, which is not valid UTF-8, the second is valid UTF-8, and the
    // third ends in the middle of a character. All three must come out unchanged.
    const QByteArray bytes = "/m/caf\xE9.mp3\r\n/m/\xC3\xA9t\xC3\xA9.mp3\r\n/m/x\xC3\r\n";
    commands.loadList(writeList("in.m3l", bytes));
    ASSERT_EQ(model.count(), 3);
    // Shown as text, each byte that is none as U+FFFD.
    EXPECT_EQ(model.data(model.index(0, TrackListModel::TextColumn)).toString(), QString::fromUtf8("/m/caf\uFFFD.mp3"));

    const QString saved = dir.filePath("out.m3l");
    dialogs.answers = {saved};
    commands.saveList();
    EXPECT_EQ(textlines::readFile(saved), bytes);
}

// A list written on Windows names "café.mp3" with the byte E9; here the file's name is UTF-8.
TEST_F(ListCommandsTest, AWindows1252LineFindsTheFileOfItsUtf8Name)
{
    writeList(QString::fromUtf8("café.mp3"), "track");
    commands.loadList(writeList("win.m3l", "caf\xE9.mp3\r\n"));
    ASSERT_EQ(model.count(), 1);
    // Reading through the entry reaches the file with the UTF-8 name, although the entry itself
    // keeps the byte E9.
    EXPECT_EQ(textlines::readFile(model.entryText(1)), QByteArray("track"));

    // Saved again, the line is what it was.
    const QString saved = dir.filePath("out.m3l");
    dialogs.answers = {saved};
    commands.saveList();
    // The entry was stored with its folder, so the saved line has the folder in front, but the
    // name still holds E9 rather than the two UTF-8 bytes.
    EXPECT_EQ(textlines::readFile(saved), filenames::encode(dir.path()) + "/caf\xE9.mp3\r\n");
}

// A name here may hold a backslash: saved, then loaded again, it still names its file.
TEST_F(ListCommandsTest, SaveThenLoadKeepsABackslashInAName)
{
    // The name holds a single backslash; turning it into a slash on loading would point to a
    // folder "back" that does not exist.
    const QString track = writeList("back\\slash.mp3", "track");
    model.addEntry(track);
    const QString saved = dir.filePath("out.m3l");
    dialogs.answers = {saved};
    commands.saveList();
    commands.loadList(saved);
    EXPECT_EQ(texts(), QStringList{track});
    EXPECT_EQ(textlines::readFile(model.entryText(1)), QByteArray("track"));
}

TEST_F(ListCommandsTest, SavingEmptyListWritesZeroBytes)
{
    // The file starts with old contents, so a save that skipped writing an empty list would be
    // noticed.
    const QString path = writeList("e.m3l", "old\r\n");
    dialogs.answers = {path};
    commands.saveList();
    EXPECT_EQ(textlines::readFile(path), QByteArray());
}

TEST_F(ListCommandsTest, CancelOfEveryDialogChangesNothing)
{
    const QString path = writeList("keep.m3l", "/k.mp3\r\n");
    model.addEntry("/a.mp3");
    // No answers are queued, so the fake cancels all three dialogs that follow.
    commands.loadList();
    commands.saveList();
    adding.addFile();
    EXPECT_EQ(dialogs.kinds, (QStringList{"open", "save", "open"}));
    EXPECT_EQ(texts(), QStringList{"/a.mp3"});
    EXPECT_EQ(title, "Quorvane");
    EXPECT_EQ(textlines::readFile(path), QByteArray("/k.mp3\r\n"));
    EXPECT_TRUE(lengthReads.isEmpty());
}

TEST_F(ListCommandsTest, NewListEmptiesButKeepsTitle)
{
    commands.loadList(writeList("Rock.m3l", "/a.mp3\r\n"));
    // Only the entries go; the title still names the list loaded before.
    commands.newList();
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(title, "Quorvane - [Rock.m3l]");
}

TEST_F(ListCommandsTest, AddFileAppendsWithLength)
{
    model.addEntry("/first.mp3");
    // The same file is chosen twice on purpose: duplicates are kept, and the second copy gets its
    // length as well.
    dialogs.answers = {"/m/song.mp3", "/m/song.mp3"};
    adding.addFile();
    adding.addFile();
    ASSERT_EQ(dialogs.requests.size(), 2u);
    EXPECT_EQ(dialogs.requests[0].title, "Add MP3 File To List");
    EXPECT_EQ(dialogs.requests[0].defaultExtension, ".MP3");
    EXPECT_EQ(dialogs.requests[0].filter, "Wave File(*.wav)|*.wav|MPEG Layer 3 (*.mp3)|*.mp3|");
    EXPECT_EQ(texts(), (QStringList{"/first.mp3", "/m/song.mp3", "/m/song.mp3"}));
    EXPECT_EQ(model.length(3), "3:05");
    EXPECT_EQ(title, "Quorvane");

    adding.addFile("/cmd/line.mp3"); // from the command line: no dialog
    // Still the two requests from before, so passing a name opened no dialog.
    EXPECT_EQ(dialogs.requests.size(), 2u);
    EXPECT_EQ(model.entryText(4), "/cmd/line.mp3");
    EXPECT_EQ(dialogs.fileName(".MP3"), "/cmd/line.mp3");
}

TEST_F(ListCommandsTest, AddFolderFilesJoinsWithOneSlashAndReadsEveryLength)
{
    // "/" already ends in a slash and gives "/song.mp3", while "/music/rock" needs one put in
    // before the name.
    adding.addFolderFiles("/", {"song.mp3"});
    adding.addFolderFiles("/music/rock", {"a.mp3", "b.wav"});
    EXPECT_EQ(texts(), (QStringList{"/song.mp3", "/music/rock/a.mp3", "/music/rock/b.wav"}));
    EXPECT_EQ(lengthReads, texts());
}

TEST_F(ListCommandsTest, AFolderFileWithALineBreakInItsNameIsLeftOutAndCounted)
{
    QStringList reports;
    // A separate adder with a report callback, which the fixture's own adder is made without.
    AddTracks reporting{entries, dialogs, readLength, [&reports](const QString& line) { reports << line; }};
    // Two of the four names hold a break, one a line feed and one a carriage return, hence the 2
    // in the report. A list file has one entry per line, so such a name could not be kept there as
    // one entry.
    reporting.addFolderFiles("/m", {"a.mp3", "two\nlines.mp3", "b.mp3", "cr\r.wav"});
    EXPECT_EQ(texts(), (QStringList{"/m/a.mp3", "/m/b.mp3"}));
    EXPECT_EQ(reports, QStringList{"NOT ADDED, A LINE BREAK IN THE NAME: 2 FILE(S)"});

    reporting.addFolderFiles("/m", {"c.mp3"});
    EXPECT_EQ(reports.size(), 1) << "nothing left out, nothing said";
}

// Entries past the first chunk of a long run go in on later turns; Save List still writes them all.
TEST(ListCommands, SaveWritesARunStillGoingIn)
{
    QTemporaryDir dir;
    TrackListModel model;
    EntryFeeder feeder(model);
    // Unlike the fixture's appender, this one is given the feeder, so a long run goes in by
    // chunks.
    EntryAppender entries(model, nullptr, &feeder);
    FakeFileDialogs dialogs;
    ListCommands commands{entries, dialogs, {}, [](const QString&) {}};
    QStringList run;
    for (int i = 0; i < EntryFeeder::kChunk + 5; ++i)
        run.append(QStringLiteral("/m/%1.mp3").arg(i));
    entries.append(run, {});
    // Makes sure that part of the run is still waiting; otherwise the save below would prove
    // nothing.
    ASSERT_LT(model.count(), run.size());
    const QString path = dir.filePath("all.m3l");
    dialogs.answers = {path};
    // The event loop does not run between the append and this call, so the save itself has to
    // account for the 5 entries beyond the first chunk.
    commands.saveList();
    EXPECT_EQ(textlines::readFile(path), textlines::encodeLines(run));
}

} // namespace
