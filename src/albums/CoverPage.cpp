/*
 * Maps the grid's cells to album indexes and keeps empty cells in place, so that a position in
 * each result is also the cell's number.
 */
#include "albums/CoverPage.h"

#include "albums/AlbumFolder.h"

namespace coverpage {

std::optional<int> albumIndex(int first, int cell, int albumCount)
{
    const long long index = static_cast<long long>(first) + cell; // no overflow at the range's ends
    // With 20 albums and first = 7, cell 12 shows album 19 and cells 13 and 14 are empty; with
    // first = -2, cell 2 shows album 0.
    if (cell < 0 || cell >= kCellCount || index < 0 || index >= albumCount)
        return std::nullopt;
    return static_cast<int>(index);
}

std::optional<QString> Cell::albumName() const
{
    if (!holdsAlbum)
        return std::nullopt;
    return fileName;
}

std::vector<Cell> fillCoverPage(int first, const QStringList& albums)
{
    std::vector<Cell> cells(kCellCount);
    for (int k = 0; k < kCellCount; ++k) {
        const std::optional<int> a = albumIndex(first, k, static_cast<int>(albums.size()));
        if (!a)
            continue;
        Cell& cell = cells[static_cast<std::size_t>(k)];
        cell.holdsAlbum = true;
        cell.fileName = albums[*a];
        cell.displayName = albumfolder::displayName(albums[*a]);
    }
    return cells;
}

std::vector<std::optional<QString>> albumNames(const std::vector<Cell>& cells)
{
    std::vector<std::optional<QString>> names;
    names.reserve(cells.size());
    // Empty cells are passed on as none, not skipped: CoverLoader reports pictures by position in
    // this list.
    for (const Cell& cell : cells)
        names.push_back(cell.albumName());
    return names;
}

} // namespace coverpage
