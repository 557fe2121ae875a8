#pragma once

#include <QWidget>

class AlbumListsSetup;
class QLineEdit;
class QPushButton;

// "Make Album Lists": names the music folder it reads and the album folder it writes into by full path, each
// with a button to change it, and "Make", which can be pressed only when both are set. It shows a setup and
// forwards the presses; what they do is its owner's business. Modeless, deleted when closed. UI thread only.
class MakeAlbumListsWindow : public QWidget {
    Q_OBJECT
public:
    explicit MakeAlbumListsWindow(QWidget* parent = nullptr);

    // Shows the setup's folders, and lets Make be pressed only when it can make lists.
    void showSetup(const AlbumListsSetup& setup);

signals:
    void changeMusicFolderPressed();
    void changeAlbumFolderPressed();
    void makePressed();

private:
    QLineEdit* m_musicFolder = nullptr;
    QLineEdit* m_albumFolder = nullptr;
    QPushButton* m_make = nullptr;
};
