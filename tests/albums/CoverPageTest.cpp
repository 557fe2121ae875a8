/*
 * Checks how a page of fifteen cells is laid over the album list at a scroll position. Cell k
 * shows album position + k, and a cell whose sum falls outside the list stays empty, so positions
 * may be negative. fillCoverPage, albumIndex and albumNames are compared with one another, since
 * they must agree on every cell.
 */
#include "albums/CoverPage.h"

#include "AlbumTestFolder.h"

#include <gtest/gtest.h>

namespace {

QStringList albumNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("Album %1.m3l").arg(i, 2, 10, QLatin1Char('0')));
    return names;
}

TEST(CoverPageTest, CellsShowTheAlbumsFromTheScrollPosition)
{
    // Each case: the album shown in cells 0 to 14, -1 for an empty cell.
    const struct {
        int albums;
        int position;
        // With 20 albums at position 7, cell 12 shows album 19 and cell 13 would need album 20, so
        // it is empty. At position -3 the first three cells are empty and cell 3 shows album 0.
        std::vector<int> shown;
    } cases[] = {
        {0, 0, std::vector<int>(15, -1)},
        {20, 7, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, -1, -1}},
        {5, -3, {-1, -1, -1, 0, 1, 2, 3, 4, -1, -1, -1, -1, -1, -1, -1}},
        {40, 0 + coverpage::kSmallStep, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
        {40, 0 + coverpage::kLargeStep, {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.albums << " albums at " << c.position);
        const QStringList albums = albumNames(c.albums);
        const std::vector<coverpage::Cell> cells = coverpage::fillCoverPage(c.position, albums);
        ASSERT_EQ(cells.size(), 15u);
        for (int k = 0; k < 15; ++k) {
            const int a = c.shown[static_cast<std::size_t>(k)];
            EXPECT_EQ(coverpage::albumIndex(c.position, k, c.albums), a < 0 ? std::nullopt : std::optional(a));
            const coverpage::Cell& cell = cells[static_cast<std::size_t>(k)];
            EXPECT_EQ(cell.holdsAlbum, a >= 0) << "cell " << k;
            EXPECT_EQ(cell.albumName(), a < 0 ? std::nullopt : std::optional(albums[a])) << "cell " << k;
            EXPECT_EQ(cell.displayName, a < 0 ? QString() : albums[a].chopped(4)) << "cell " << k;
            EXPECT_EQ(coverpage::albumNames(cells)[k], cell.albumName()) << "cell " << k;
        }
    }
}

TEST(CoverPageTest, ScrollMaximumLeavesTheLast13AlbumsOnTheLastPage)
{
    // The maximum is the album count less 13, and goes below zero for short lists. For 20 albums
    // it is 7, which puts the last album, 19, in cell 12.
    EXPECT_EQ(coverpage::scrollMaximum(0), -13);
    EXPECT_EQ(coverpage::scrollMaximum(20), 7);
    EXPECT_EQ(coverpage::albumIndex(coverpage::scrollMaximum(20), 12, 20), 19);
}

TEST(CoverPageTest, ACellOpensTheFileAsListedWhateverTheCaseOfItsExtension)
{
    const QStringList albums{"Live.M3L", "Mixed.M3l", "plain.m3l"};
    const std::vector<coverpage::Cell> cells = coverpage::fillCoverPage(0, albums);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(cells[k].albumName(), albums[k]);
        EXPECT_EQ(cells[k].displayName, albums[k].chopped(4));
    }
}

} // namespace
