#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QAbstractItemModel;
class QListView;
class QStatusBar;

// The album list window "Open Album": a view over the album list (an AlbumListModel, or any list
// model of play-list file names). It shows what the model holds; filling the model is its owner's
// business, and so is what its listing bar (a strip over the foot of the list, hidden unless its owner
// shows it) says while the model is being filled. Activating an entry (double-click or Enter) asks for that album to be opened; the
// window stays open. Deleted when closed. UI thread only.
class AlbumListWindow : public QWidget {
    Q_OBJECT
public:
    // `albums` is not owned; when it is destroyed first, the window shows an empty list.
    explicit AlbumListWindow(QAbstractItemModel* albums, QWidget* parent = nullptr);

    // The album list, 0-based, in the order the window shows it.
    int albumCount() const;
    // The name at `index`, empty when there is none.
    QString album(int index) const;
    QStringList albums() const;
    QStatusBar& listingBar() { return *m_listingBar; }

signals:
    // An entry was activated: its name, without folder.
    void albumChosen(const QString& name);

private:
    QListView* m_albumList = nullptr;
    QStatusBar* m_listingBar = nullptr;
};
