#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What the cover browser's grid of 15 cells shows at a scroll position: the logic of the page,
// without the window. The scroll position is the album index shown in cell 0; it may be
// negative, which leaves the first cells empty.
namespace coverpage {

inline constexpr int kCellCount = 15;
inline constexpr int kColumnCount = 3;
inline constexpr int kSmallStep = 3;  // one row
inline constexpr int kLargeStep = 15; // one page

// Set once when the browser loads: the last position shows the last 13 albums.
// Negative with fewer than 13 albums.
inline int scrollMaximum(int albumCount)
{
    return albumCount - 13;
}

// The album list index cell `cell` shows at scroll position `first`, or none for an empty cell.
std::optional<int> albumIndex(int first, int cell, int albumCount);

struct Cell {
    QString fileName;    // the album's play-list file as listed ("Live.M3L"); empty for an empty cell
    QString displayName; // empty for an empty cell
    bool holdsAlbum = false;

    // The play-list file a click on this cell opens, exactly as the album list named it (the
    // shown name with ".m3l" added would miss "Live.M3L" on a case-sensitive file system); none
    // for an empty cell.
    std::optional<QString> albumName() const;
};

// All 15 cells from album index `first`. Their pictures are looked for apart (CoverLoader): the
// names show at once.
std::vector<Cell> fillCoverPage(int first, const QStringList& albums);

// The play-list file each cell shows, none for an empty cell: what the cover loader is asked for.
std::vector<std::optional<QString>> albumNames(const std::vector<Cell>& cells);

} // namespace coverpage
