#pragma once

#include <QObject>

class QAction;
class QMainWindow;
class QMenu;
class QPoint;

// The main window's menu bar (File, Help) and the track list's pop-up menu, which never shows in
// the bar. Emits what the user asked for; "Allow track time reads" is a check item whose state
// is read when lengths might be read. UI thread only.
class MainMenu : public QObject {
    Q_OBJECT
public:
    // Builds the menus into the window's menu bar; the window owns every menu.
    explicit MainMenu(QMainWindow& window);

    bool allowLengthReads() const;
    void setAllowLengthReads(bool allowed);
    // Shows the pop-up menu of the track list at a global position.
    void showTrackPopup(const QPoint& at);

signals:
    void newListRequested();
    void albumListRequested();
    void coverBrowserRequested();
    void makeAlbumListsRequested();
    void loadListRequested();
    void saveListRequested();
    void addFileRequested();
    void addFolderRequested();
    void importRequested();
    void albumFolderRequested();
    void exitRequested();
    void helpRequested();
    void aboutRequested();
    // The pop-up's items, for the selected track entry.
    void markUnplayedRequested();
    void markPlayedRequested();

private:
    QAction* m_allowLengthReadsAction = nullptr;
    QMenu* m_trackPopup = nullptr;
};
