/*
 * Covers the file that keeps the last list: a caption line followed by one line per entry. Writing
 * is checked on the returned bytes, while restoring goes from a real file through the loader into
 * the model and the title callback. A restore adds to the list that is already there, so a test
 * that restores repeatedly has to clear the model between rounds.
 */
#include "tracklist/listfiles/LastListFile.h"

#include "files/TextLines.h"
#include "tracklist/ListLoader.h"
#include "tracklist/TrackListModel.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LastListTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TrackListModel model;
    // Members are built in declared order, so the model must stand above this appender, and the
    // appender and length reader above the loader made from them.
    EntryAppender entries{model};
    QStringList lengthReads;
    LengthReader readLength = [this](const QString& path) {
        lengthReads.append(path);
        return QStringLiteral("0:01");
    };
    std::optional<QString> title;
    ListLoader loader{entries, readLength, [this](const QString& t) { title = t; }};

    // The title the restore showed; none when it restored nothing.
    std::optional<QString> restore(const QString& path, bool allowTrackTimeReads)
    {
        // Emptied first, so that a title found afterwards can only come from this restore.
        title.reset();
        const bool restored = loader.restoreLastList(path, allowTrackTimeReads);
        EXPECT_EQ(restored, title.has_value());
        return title;
    }

    QString file(const QByteArray& bytes)
    {
        // The same file is used for each call, so a returned path holds the bytes of the latest
        // call.
        const QString path = dir.filePath("lastm3l.dat");
        EXPECT_TRUE(textlines::writeFileWhole(path, bytes));
        return path;
    }
    static QByteArray listOf(int tracks)
    {
        QByteArray bytes = "Quorvane - [Big.m3l]\r\n";
        for (int i = 0; i < tracks; ++i)
            bytes += "/m/t" + QByteArray::number(i) + ".mp3\r\n";
        return bytes;
    }
};

TEST_F(LastListTest, WritesTheCaptionThenEveryEntry)
{
    EXPECT_EQ(lastlist::write("Quorvane", {}), QByteArray("Quorvane\r\n"));
    EXPECT_EQ(lastlist::write("Quorvane - [Rock.m3l]", {"/m/a.mp3", "a.mp3", "/m/a.mp3"}),
              QByteArray("Quorvane - [Rock.m3l]\r\n/m/a.mp3\r\na.mp3\r\n/m/a.mp3\r\n"));
}

TEST_F(LastListTest, RestoresLinesExactlyAsTheyStand)
{
    model.addEntry("/already/there.mp3");
    // The empty line becomes entry 4, and the last line counts without a line break and keeps its
    // spaces. With the entry already there that makes 5.
    const QString path = file("Quorvane - [Rock.m3l]\r\na.mp3\r\nC:\\x\\b.mp3\r\n\r\n /m/c.mp3 ");
    EXPECT_EQ(restore(path, false), QString("Quorvane - [Rock.m3l]"));
    ASSERT_EQ(model.count(), 5);
    EXPECT_EQ(model.entryText(2), "a.mp3");
    EXPECT_EQ(model.entryText(3), "C:\\x\\b.mp3");
    EXPECT_EQ(model.entryText(4), "");
    EXPECT_EQ(model.entryText(5), " /m/c.mp3 ");
    EXPECT_EQ(model.mark(2), MarkNone);
}

TEST_F(LastListTest, MissingOrEmptyFileChangesNothing)
{
    EXPECT_FALSE(restore(dir.filePath("none.dat"), true));
    // An empty file has no caption line, so it restores nothing, whereas a caption alone is a
    // successful restore of no entries.
    EXPECT_FALSE(restore(file(""), true));
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(restore(file("Quorvane\r\n"), true), QString("Quorvane"));
    EXPECT_EQ(model.count(), 0);
}

TEST_F(LastListTest, LengthsOnlyWhenAllowedAndFewerThanSixtyTracks)
{
    struct Case {
        int tracks;
        bool allowed;
        bool lengths;
    };
    // 59 and 60 tracks sit on either side of the limit; the other two cases show that a short list
    // is still not enough without permission.
    for (const Case c : {Case{59, true, true}, Case{60, true, false}, Case{59, false, false}, Case{1, false, false}}) {
        model.clear();
        lengthReads.clear();
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        restore(file(listOf(c.tracks)), c.allowed);
        EXPECT_EQ(model.count(), c.tracks);
        EXPECT_EQ(inserts.count(), 1) << "one model insertion";
        EXPECT_EQ(lengthReads.size(), c.lengths ? c.tracks : 0) << c.tracks << " tracks, allowed " << c.allowed;
        EXPECT_EQ(model.length(c.tracks), c.lengths ? "0:01" : "");
    }
}

} // namespace
