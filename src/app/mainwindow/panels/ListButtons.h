#pragma once

#include <QObject>

namespace ui {
class TwipsScale;
}

// The column of list command buttons beside the track list (New List, Load List, Save List,
// Add File, Add Dir, EXIT). They stand directly on the window's client area, not in a frame.
// Emits what the user asked for. UI thread only.
class ListButtons : public QObject {
    Q_OBJECT
public:
    // Places the buttons on `area`, which owns them.
    ListButtons(const ui::TwipsScale& scale, QWidget* area);

signals:
    void newListClicked();
    void loadListClicked();
    void saveListClicked();
    void addFileClicked();
    void addFolderClicked();
    void exitClicked();
};
