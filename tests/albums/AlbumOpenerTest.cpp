/*
 * Drives an AlbumOpener through small .m3l files written to a temporary folder and checks the
 * track list, the title and the length reads that follow. The opener is wired to a real
 * TrackListModel through an EntryAppender, while the length reader, the permission to read lengths
 * and the title setter are lambdas over fixture fields. A test sets those fields, calls openAlbum
 * with a folder and a file name, then reads the outcome back from the model and the same fields.
 */
#include "albums/AlbumOpener.h"
#include "tracklist/TrackListModel.h"

#include "AlbumTestFolder.h"
#include "tracklist/ListFixtures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class AlbumOpenerTest : public ::testing::Test {
protected:
    AlbumTestFolder folder;
    TrackListModel model;
    EntryAppender entries{model};
    QString title = "Quorvane";
    bool lengthReadsAllowed = true;
    int lengthReads = 0;
    // Declared last because members are built in order: entries needs model, and the opener needs
    // entries. The lambdas look at the fields when called, so a test may change lengthReadsAllowed
    // between openings.
    AlbumOpener opener{entries,
                       [this](const QString&) {
                           ++lengthReads;
                           return QStringLiteral("3:05");
                       },
                       [this] { return lengthReadsAllowed; }, [this](const QString& t) { title = t; }};

    QString albums() const { return folder.path("albums/"); }
    QStringList texts() const { return entryTexts(model); }
    QStringList lengths() const
    {
        QStringList all;
        for (int i = 1; i <= model.count(); ++i)
            all.append(model.length(i));
        return all;
    }
};

TEST_F(AlbumOpenerTest, ReplacesTheListWithTheAlbumsTracksResolvedAgainstTheAlbumFolder)
{
    // The blank last line counts as an entry too: an empty path resolved against the album folder
    // gives the folder itself, hence five entries.
    folder.writeFile("albums/Rock.m3l", "01.mp3\r\n/music/02.mp3\r\nsub\\03.mp3\r\nC:\\old\\04.mp3\r\n\r\n");
    folder.writeFile("albums/Jazz.m3l", "j.mp3\r\n");
    model.addEntry("/previous.mp3");

    opener.openAlbum(albums(), "Jazz.m3l");
    opener.openAlbum(albums(), "Rock.m3l");

    const QString a = albums();
    EXPECT_EQ(texts(), QStringList({a + "01.mp3", "/music/02.mp3", a + "sub/03.mp3", "C:/old/04.mp3", a}));
    EXPECT_EQ(title, "Quorvane - [Rock.m3l]");
    EXPECT_EQ(lengths(), QStringList(5, "3:05"));
    for (int i = 1; i <= model.count(); ++i)
        EXPECT_EQ(model.mark(i), MarkNone);

    opener.openAlbum(albums(), "Rock.m3l"); // again: the same list, not a doubled one
    EXPECT_EQ(model.count(), 5);
}

TEST_F(AlbumOpenerTest, LengthsAreReadOnlyWhenAllowedAndTheFileHasFewerThan60Lines)
{
    const struct {
        int lines;
        bool allowed;
        bool lengths;
    } cases[] = {{59, true, true}, {60, true, false}, {59, false, false}, {1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, allowed " << c.allowed);
        QByteArray bytes;
        for (int i = 0; i < c.lines; ++i)
            bytes += QByteArray::number(i) + ".mp3\r\n";
        folder.writeFile("albums/Long.m3l", bytes);
        lengthReadsAllowed = c.allowed;
        // The fixture lives through the whole loop, so the count starts again for each case.
        lengthReads = 0;

        opener.openAlbum(albums(), "Long.m3l");

        ASSERT_EQ(model.count(), c.lines);
        EXPECT_EQ(lengthReads, c.lengths ? c.lines : 0);
        EXPECT_EQ(model.length(c.lines), c.lengths ? "3:05" : "");
    }
}

TEST_F(AlbumOpenerTest, UnreadableAlbumLeavesAnEmptyListUnderItsTitle)
{
    folder.makeFolder("albums/Folder.m3l");
    // Opening a pipe for reading normally blocks until a writer appears, so an opener that simply
    // opened it would hang here.
    ASSERT_EQ(::mkfifo(folder.path("albums/Pipe.m3l").toLocal8Bit().constData(), 0600), 0);
    for (const char* name : {"Missing.m3l", "Folder.m3l", "Pipe.m3l", ".m3l"}) {
        // Puts an entry back each round, so a count of 0 shows that this opening emptied the list.
        model.addEntry("/previous.mp3");
        opener.openAlbum(albums(), name);
        EXPECT_EQ(model.count(), 0) << name;
        EXPECT_EQ(title, QString("Quorvane - [%1]").arg(name));
    }
}

TEST_F(AlbumOpenerTest, CapitalExtensionAndFolderWithoutClosingSeparator)
{
    folder.writeFile("albums/Live.M3L", "01.mp3\r\n");
    opener.openAlbum(folder.path("albums"), "Live.M3L");
    EXPECT_EQ(texts(), QStringList{albums() + "01.mp3"});
    EXPECT_EQ(title, "Quorvane - [Live.M3L]");
}

} // namespace
