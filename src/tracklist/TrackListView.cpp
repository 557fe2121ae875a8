#include "tracklist/TrackListView.h"

#include "tracklist/TrackListModel.h"
#include "ui/Twips.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace {
constexpr int TextColumnTwips = 7500;
constexpr int LengthColumnTwips = 525;
} // namespace

TrackListView::TrackListView(QWidget* parent) : QTreeView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setIconSize(QSize(16, 16));
    // An entry is a whole path, and its file name, which tells tracks apart, is at its end: a text too long for
    // the column loses its start, and the tooltip keeps the whole path.
    setTextElideMode(Qt::ElideLeft);
    // The mouse's pop-up comes from the right-button release; contextMenuEvent only answers the keyboard.
    setContextMenuPolicy(Qt::DefaultContextMenu);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);

    QFont listFont = font();
    listFont.setFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    listFont.setBold(true);
    listFont.setPointSizeF(m_fontSize);
    setFont(listFont);
}

void TrackListView::setTrackList(TrackListModel* model)
{
    // Removes every connection from the old model to this view, the lambda below included, so
    // changes there no longer resize columns that now belong to another model.
    if (m_trackList)
        disconnect(m_trackList, nullptr, this, nullptr);
    m_trackList = model;
    setModel(model);
    applyColumnWidths();
    if (!model)
        return;
    // A model reset rebuilds the header sections at their default width.
    connect(model, &QAbstractItemModel::modelReset, this, &TrackListView::applyColumnWidths);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                // The changed block counts only if it spans the Length column. A mark change
                // covers column 0 alone, so setAllMarks() on a long list causes no measuring.
                if (topLeft.column() <= TrackListModel::LengthColumn &&
                    bottomRight.column() >= TrackListModel::LengthColumn)
                    widenLengthColumnFor(topLeft.row(), bottomRight.row());
            });
}

void TrackListView::applyColumnWidths()
{
    if (!model())
        return;
    header()->resizeSection(TrackListModel::TextColumn, ui::TwipsScale().pixels(TextColumnTwips));
    fitLengthColumn();
}

void TrackListView::fitLengthColumn()
{
    // The specified width holds "Length" and its texts in the specified font; the fonts installed here
    // may be wider, and the list's font may be larger, so the column grows to what it shows.
    if (!model())
        return;
    const int specified = ui::TwipsScale().pixels(LengthColumnTwips);
    // The width is set here without regard to its old value, so this is where the column can
    // become narrower again, for example after the font has shrunk.
    m_lengthColumnWidth = std::max(specified, header()->sectionSizeHint(TrackListModel::LengthColumn));
    header()->resizeSection(TrackListModel::LengthColumn, m_lengthColumnWidth);
    // For an empty list the last row is -1 and the loop over the rows doesn't run.
    if (m_trackList)
        widenLengthColumnFor(0, m_trackList->count() - 1);
}

void TrackListView::widenLengthColumnFor(int firstRow, int lastRow)
{
    // Only the widest text of the rows is laid out by the delegate; the others are only measured.
    const QFontMetrics metrics(font());
    int widestRow = -1;
    int widestText = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        // Rows count from 0 and the model's length() from 1.
        const QString text = m_trackList->length(row + 1);
        if (text.isEmpty())
            continue;
        const int width = metrics.horizontalAdvance(text);
        if (width > widestText) {
            widestText = width;
            widestRow = row;
        }
    }
    if (widestRow < 0)
        return;
    // The delegate's size hint includes its margins around the text, so this width, not
    // widestText, is compared with the column's.
    const int needed = sizeHintForIndex(model()->index(widestRow, TrackListModel::LengthColumn)).width();
    if (needed <= m_lengthColumnWidth)
        return;
    m_lengthColumnWidth = needed;
    header()->resizeSection(TrackListModel::LengthColumn, needed);
}

void TrackListView::setFontSize(double points)
{
    // std::clamp would let NaN through, since every comparison with it is false. Infinities need
    // no such check: they end at the bounds.
    if (std::isnan(points))
        return;
    // Enlarging from 71 asks for 73 and gives 72; shrinking from 1.5 asks for 0.5 and gives 1.
    m_fontSize = std::clamp(points, MinFontSize, MaxFontSize);
    QFont listFont = font();
    listFont.setPointSizeF(m_fontSize);
    setFont(listFont);
    // A font change doesn't reset the model, so nothing else would refit the column.
    fitLengthColumn();
}

int TrackListView::selectedIndex() const
{
    // A view has no selection model until it has been given a model.
    if (!selectionModel())
        return 0;
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : rows.first().row() + 1;
}

void TrackListView::selectEntry(int index)
{
    if (!selectionModel())
        return;
    if (!m_trackList || !m_trackList->isValidIndex(index)) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex cell = model()->index(index - 1, TrackListModel::TextColumn);
    // Moves the current index along with the selection, so arrow keys and the keyboard's pop-up
    // start from this entry.
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TrackListView::scrollToEntry(int index)
{
    if (m_trackList && m_trackList->isValidIndex(index))
        scrollTo(model()->index(index - 1, TrackListModel::TextColumn));
}

void TrackListView::mousePressEvent(QMouseEvent* event)
{
    // A right press over empty space keeps the selection, so the pop-up acts on the entry chosen before.
    if (event->button() == Qt::RightButton && !indexAt(event->position().toPoint()).isValid()) {
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void TrackListView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class goes first, so the view has finished with the release before a handler reacts
    // to the signal.
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        emit popupRequested(event->globalPosition().toPoint());
}

void TrackListView::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted for the mouse as well, so the event doesn't travel on to the parent widget.
    // Answering it there too would ask for the pop-up twice on one right click.
    event->accept();
    if (event->reason() != QContextMenuEvent::Keyboard)
        return;
    // The Menu key (or Shift+F10) gives keyboard and screen-reader users the same pop-up, at the selected row.
    const QModelIndex current = currentIndex();
    const QRect row = current.isValid() ? visualRect(current) : QRect();
    // A current row scrolled out of sight would put the pop-up outside the list; a point near the
    // top left corner is used instead. Both points are in viewport coordinates, hence the mapping
    // through viewport().
    const QPoint at = row.isValid() && viewport()->rect().intersects(row) ? row.center() : QPoint(4, 4);
    emit popupRequested(viewport()->mapToGlobal(at));
}

void TrackListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit entryDoubleClicked();
}

void TrackListView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: // the keypad's
        // The base class is not called for these keys, so the tree view's own handling of Enter
        // doesn't run beside the signal.
        event->accept();
        emit entryDoubleClicked();
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        event->accept();
        emit backspacePressed();
        return;
    // Arrows, paging and type-to-find stay with the tree view.
    default: QTreeView::keyPressEvent(event);
    }
}
