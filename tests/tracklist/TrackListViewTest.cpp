// The track list view: what its keys ask for, and where its rows' text stands.
#include "tracklist/TrackListView.h"
#include "tracklist/TrackListModel.h"
#include "ui/Twips.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QStyle>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TrackListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.setTrackList(&model);
        view.resize(560, 240);
    }
    TrackListModel model;
    TrackListView view;
};

TEST_F(TrackListViewTest, EnterStartsAndDeleteRemovesAsDoubleClickAndBackspaceDo)
{
    model.addEntries({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});
    view.selectEntry(2);
    QSignalSpy started(&view, &TrackListView::entryDoubleClicked);
    QSignalSpy removed(&view, &TrackListView::backspacePressed);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int starts, removes;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 1, 0}, {Qt::Key_Enter, Qt::KeypadModifier, 1, 0},
        {Qt::Key_Delete, Qt::NoModifier, 0, 1}, {Qt::Key_Backspace, Qt::NoModifier, 0, 1},
        {Qt::Key_Space, Qt::NoModifier, 0, 0},  {Qt::Key_A, Qt::NoModifier, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        started.clear();
        removed.clear();
        QTest::keyClick(&view, c.key, c.modifiers);
        EXPECT_EQ(started.count(), c.starts);
        EXPECT_EQ(removed.count(), c.removes);
        EXPECT_EQ(view.selectedIndex(), 2); // the handlers, not the keys, change the list
    }
}

// Whether the text is drawn whole in a cell of the given width, within the style's margins, as the
// style elides it: a header's margin is its own, a cell's is the focus frame's and one more pixel.
bool shownWhole(const QWidget& widget, QStyle::PixelMetric margin, const QString& text, int cellWidth)
{
    int sideMargin = widget.style()->pixelMetric(margin, nullptr, &widget);
    if (margin == QStyle::PM_FocusFrameHMargin)
        ++sideMargin;
    return QFontMetrics(widget.font()).elidedText(text, Qt::ElideRight, cellWidth - 2 * sideMargin) == text;
}

// The Length column keeps its specified width while "Length" and the lengths fit in it, and grows to
// show them whole when the font is wider or larger; a length read later widens it too.
TEST_F(TrackListViewTest, LengthColumnShowsItsHeaderAndItsTextsWhole)
{
    const int specified = ui::TwipsScale().pixels(525);
    for (const double size : {1.0, 9.75, 24.0, 72.0, 9.75}) {
        SCOPED_TRACE(size);
        model.clear();
        model.addEntries({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});
        view.setFontSize(size);
        const int before = view.columnWidth(TrackListModel::LengthColumn);
        EXPECT_GE(before, specified);
        EXPECT_TRUE(shownWhole(*view.header(), QStyle::PM_HeaderMargin, "Length", before)) << before;
        if (size == 1.0) {
            EXPECT_EQ(before, specified) << "the specified width where it is enough";
        }
        for (const char* length : {"0:01", "59:59", "123:45"}) {
            model.setLength(2, length);
            EXPECT_TRUE(shownWhole(view, QStyle::PM_FocusFrameHMargin, length,
                                   view.columnWidth(TrackListModel::LengthColumn)))
                << length;
        }
    }
    view.setFontSize(72.0);
    view.setFontSize(9.75);
    EXPECT_LT(view.columnWidth(TrackListModel::LengthColumn), 150) << "a smaller font narrows it again";
}

// The right end of the dark pixels (the text) in the row's text cell; -1 when there are none.
int textRightEdge(const QImage& image, const QRect& cell)
{
    for (int x = cell.right(); x >= cell.left(); --x)
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 96)
                return x;
    return -1;
}

TEST_F(TrackListViewTest, TextStaysInItsPlaceWhateverTheMark)
{
    // The same text on every row, each with another mark: a mark must not push its text along.
    const TrackMark marks[] = {MarkNone, MarkPaused, MarkPlaying, MarkPlayed};
    for (const TrackMark mark : marks)
        model.setMark(model.addEntry("/music/same text.mp3"), mark);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    const QImage shown = view.viewport()->grab().toImage();
    const int unmarked = textRightEdge(shown, view.visualRect(model.index(0, TrackListModel::TextColumn)));
    ASSERT_GT(unmarked, 0);
    for (int row = 1; row < 4; ++row)
        EXPECT_EQ(textRightEdge(shown, view.visualRect(model.index(row, TrackListModel::TextColumn))), unmarked)
            << markDescription(marks[row]).toStdString();

    // A mark given and taken away later leaves the text where it was, too.
    model.setMark(1, MarkPlaying);
    model.setMark(2, MarkNone);
    QCoreApplication::processEvents();
    const QImage after = view.viewport()->grab().toImage();
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(textRightEdge(after, view.visualRect(model.index(row, TrackListModel::TextColumn))), unmarked);
}

} // namespace
