/*
 * Checks the track list model both through its own calls and through the Qt item interface a view
 * uses. The two count differently: entry indexes start at 1, while model rows start at 0, so entry
 * 1 is row 0. Marks and lengths belong to an entry and move with it when an earlier one is
 * removed. The mark pictures are checked by reading pixels, through the model's icon and straight
 * from MarkIcons.
 */
#include "tracklist/TrackListModel.h"

#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Expected look of a mark: the text given to accessibility tools, and whether its icon has any
// visible pixel.
struct MarkCase {
    TrackMark mark;
    const char* description;
    bool hasPicture;
};

TEST(TrackListModel, AddAppendsWithNoMarkAndEmptyLength)
{
    TrackListModel model;
    EXPECT_EQ(model.count(), 0);
    // Returns the index of the new entry, which starts at 1.
    EXPECT_EQ(model.addEntry("/a.mp3"), 1);
    EXPECT_EQ(model.addEntry("/a.mp3"), 2); // the same path twice gives two entries
    EXPECT_EQ(model.count(), 2);
    EXPECT_EQ(model.entryText(2), "/a.mp3");
    EXPECT_EQ(model.mark(2), MarkNone);
    EXPECT_EQ(model.length(2), "");
    model.setMark(1, MarkPlayed);
    EXPECT_EQ(model.mark(2), MarkNone); // each entry has its own mark
}

TEST(TrackListModel, BulkAddIsOneInsertion)
{
    TrackListModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QStringList texts;
    for (int i = 0; i < 40000; ++i)
        texts << QString("/t%1.mp3").arg(i);
    // Returns the index of the first entry added, not the last, hence 1 in an empty model.
    EXPECT_EQ(model.addEntries(texts), 1);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(model.count(), 40000);
    EXPECT_EQ(model.entryText(40000), "/t39999.mp3"); // indexes beyond 32767 work
}

TEST(TrackListModel, RemoveRenumbersFollowingEntries)
{
    TrackListModel model;
    model.addEntries({"a", "b", "c"});
    // Marks the entry that will move, so the test shows the mark following "c" from index 3 to 2.
    model.setMark(3, MarkPlayed);
    model.removeEntry(2);
    ASSERT_EQ(model.count(), 2);
    EXPECT_EQ(model.entryText(2), "c");
    EXPECT_EQ(model.mark(2), MarkPlayed);
}

TEST(TrackListModel, InvalidIndexesAreIgnored)
{
    TrackListModel model;
    model.addEntry("a");
    // With one entry the valid range is just 1: these are zero, a negative, the index right after
    // the end, and one far beyond it.
    for (int bad : {0, -1, 2, 40000}) {
        model.setMark(bad, MarkPlayed);
        model.setLength(bad, "1:00");
        model.removeEntry(bad);
        EXPECT_EQ(model.entryText(bad), "");
        EXPECT_EQ(model.mark(bad), MarkNone);
    }
    // The one real entry must have survived the removals, and its mark the calls to setMark.
    EXPECT_EQ(model.count(), 1);
    EXPECT_EQ(model.mark(1), MarkNone);
}

TEST(TrackListModel, MarksShowAsIconAndDescription)
{
    const MarkCase cases[] = {
        {MarkNone, "", false},
        {MarkPaused, "paused", true},
        {MarkPlaying, "playing", true},
        {MarkPlayed, "played", true},
    };
    TrackListModel model;
    model.addEntry("/x.mp3");
    // Row 0 is entry 1. The index stays usable through the loop because marks change but no row is
    // added or removed.
    const QModelIndex first = model.index(0, 0);
    for (const MarkCase& c : cases) {
        model.setMark(1, c.mark);
        EXPECT_EQ(model.mark(1), c.mark);
        EXPECT_EQ(model.data(first, Qt::AccessibleDescriptionRole).toString(), c.description);
        // Every row has an icon, a blank one without a mark, so its text keeps its place.
        const QImage icon = qvariant_cast<QIcon>(model.data(first, Qt::DecorationRole)).pixmap(16, 16).toImage();
        // The size has to be right before the pixels are judged, since an empty image would simply
        // look unpainted.
        ASSERT_EQ(icon.size(), QSize(16, 16)) << c.description;
        // One pixel that is not fully transparent is enough to count as a picture.
        bool painted = false;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                painted = painted || qAlpha(icon.pixel(x, y)) != 0;
        EXPECT_EQ(painted, c.hasPicture) << c.description;
    }
}

TEST(TrackListModel, ColumnsAndClear)
{
    TrackListModel model;
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "MP3 Files");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Length");
    model.addEntry("/x.mp3");
    model.setLength(1, "3:05");
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "3:05");
    // Sets the mark without an index, and the length set before does not get in its way.
    model.setAllMarks(MarkPlayed);
    EXPECT_EQ(model.mark(1), MarkPlayed);
    model.clear();
    EXPECT_EQ(model.count(), 0);
}

TEST(MarkIcons, PicturesAreDrawnInTheirColours)
{
    const QImage paused = MarkIcons::draw(MarkPaused).toImage();
    const QImage playing = MarkIcons::draw(MarkPlaying).toImage();
    const QImage played = MarkIcons::draw(MarkPlayed).toImage();
    EXPECT_EQ(paused.size(), QSize(32, 32));
    // QColor built from a pixel value ignores alpha, so these lines compare colour alone; the
    // corner's transparency needs its own check.
    EXPECT_EQ(QColor(paused.pixel(10, 16)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(played.pixel(16, 16)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(playing.pixel(10, 16)), QColor(0, 128, 0));
    EXPECT_EQ(qAlpha(played.pixel(0, 0)), 0); // transparent surround
    // Here no mark means a null pixmap, whereas the model still supplies a blank icon of full size
    // for it.
    EXPECT_TRUE(MarkIcons::draw(MarkNone).isNull());
}

} // namespace
