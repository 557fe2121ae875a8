#pragma once

#include <QPoint>
#include <QTreeView>

class TrackListModel;

// The track list shown as a table over TrackListModel. A view only: it reports the
// user's gestures as signals and leaves what they mean to the handlers. UI thread only.
class TrackListView : public QTreeView {
    Q_OBJECT
public:
    static constexpr double DefaultFontSize = 9.75;
    static constexpr double MinFontSize = 1.0;
    static constexpr double MaxFontSize = 72.0;

    explicit TrackListView(QWidget* parent = nullptr);

    void setTrackList(TrackListModel* model);
    TrackListModel* trackList() const { return m_trackList; }

    // The list's font size in points, exactly as last set. Any value is accepted and brought into
    // MinFontSize..MaxFontSize; a value that is not a number leaves the size unchanged.
    double fontSize() const { return m_fontSize; }
    void setFontSize(double points);
    // The font buttons: +2 and -1 points, kept within the same bounds.
    void enlargeFont() { setFontSize(m_fontSize + 2.0); }
    void shrinkFont() { setFontSize(m_fontSize - 1.0); }

    // The selected entry's 1-based index, or 0 when none is selected.
    int selectedIndex() const;
    // Selects the entry (0 or an index naming no entry clears the selection).
    void selectEntry(int index);
    void scrollToEntry(int index);

signals:
    // The right mouse button was released over the list (over an entry or empty space), or the
    // keyboard asked for the context menu.
    void popupRequested(const QPoint& globalPos);
    // A left double-click anywhere over the list, or Enter: the handler decides what the selection
    // means (the keyboard's way to start the selected entry).
    void entryDoubleClicked();
    // Backspace or Delete: the handler removes the selected entry.
    void backspacePressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyColumnWidths();
    // The Length column at its specified width, or wider when its header or its texts need more.
    void fitLengthColumn();
    // Widens the Length column when a text of these rows (0-based) needs more; it never narrows here.
    void widenLengthColumnFor(int firstRow, int lastRow);

    TrackListModel* m_trackList = nullptr;
    int m_lengthColumnWidth = 0;
    double m_fontSize = DefaultFontSize;
};
