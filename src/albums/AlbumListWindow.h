#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QListWidget;

// The album list window "Open Album": the album folder's play-list files as they were when the
// window was made (it is not refreshed). Activating an entry (double-click or Enter) asks for that
// album to be opened; the window stays open. Deleted when closed. UI thread only.
class AlbumListWindow : public QWidget {
    Q_OBJECT
public:
    explicit AlbumListWindow(const QString& albumFolder, QWidget* parent = nullptr);

    // The album list, 0-based, in the order File1 shows it.
    int albumCount() const;
    QString album(int index) const;
    QStringList albums() const;

    QListWidget* File1 = nullptr;

signals:
    // An entry was activated: its name, without folder.
    void albumChosen(const QString& name);
};
