#pragma once

#include "albums/CoverPage.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class CoverLoader;
class QImage;
class QLabel;
class QScrollBar;
class QStatusBar;
namespace ui {
class TwipsScale;
}

// The cover browser: a grid of 15 cells (three across, five down), each a cover picture beside
// the album's name, paged by a vertical scroll bar. A click on a cell that shows an album asks
// for that album to be opened; a click on an empty cell does nothing. The wheel over the window
// moves the scroll bar a row a notch.
// UI thread only. A page fill shows the names at once; the pictures come from the cover loader
// as they are decoded, and the window answers meanwhile.
class CoverBrowserWindow : public QWidget {
    Q_OBJECT
public:
    // albums gives the album list as it is at the moment of each page fill; albumFolder the folder
    // the albums and their covers are looked for in.
    struct Sources {
        std::function<QStringList()> albums;
        std::function<QString()> albumFolder;
    };

    // `covers` must outlive the window.
    CoverBrowserWindow(Sources sources, CoverLoader& covers, QWidget* parent = nullptr);

    // The window's load: fills the page from position 0 and sets the scroll range from the album
    // count once; the range is not changed by later fills.
    void load();
    // Fills all 15 cells from album index `first` (negative leaves the first cells empty): names
    // now, pictures as they arrive.
    void fillPage(int first);

    // The album index shown in cell 0, as the scroll bar gives it.
    int scrollPosition() const;
    // The scroll range's far end (album count - 13), negative with fewer than 13 albums.
    int scrollMaximum() const { return m_scrollMaximum; }
    const std::vector<coverpage::Cell>& cells() const { return m_cells; }
    // A strip over the foot of the grid, hidden unless the owner shows in it how the album list's
    // listing goes.
    QStatusBar& listingBar() { return *m_listingBar; }

signals:
    // A cell showing an album was clicked: `albumName` is its play-list file name as listed ("Live.M3L").
    void albumChosen(const QString& albumName);
    void closing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void buildCells(const ui::TwipsScale& scale);
    void showCell(int k, const coverpage::Cell& cell);
    void showCover(int k, const QImage& picture);
    void clickCell(int k);

    QScrollBar* m_scrollBar = nullptr;
    QStatusBar* m_listingBar = nullptr;
    std::array<QLabel*, coverpage::kCellCount> m_coverPictures{};
    std::array<QLabel*, coverpage::kCellCount> m_albumNames{};
    Sources m_sources;
    CoverLoader& m_covers;
    std::vector<coverpage::Cell> m_cells;
    int m_scrollMaximum = 0;
    int m_wheelAngle = 0; // eighths of a degree not yet turned into rows
};
