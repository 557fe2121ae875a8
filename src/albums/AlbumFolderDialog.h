#pragma once

#include <QString>
#include <QWidget>

class DriveFolderLists;

// The album folder dialog "Select Album Folder": a drive list and a folder tree. "Ok" hands over
// the folder opened in the tree (ending with "/") and closes; "Cancel" and Esc only close.
// Modeless, deleted when closed. UI thread only.
class AlbumFolderDialog : public QWidget {
    Q_OBJECT
public:
    // Opens at albumFolder; when it is empty or cannot be shown, at the process's current folder.
    explicit AlbumFolderDialog(const QString& albumFolder, QWidget* parent = nullptr);

    // The folder opened in the tree.
    QString folder() const;
    // Opens a folder in the tree; an unreadable one leaves the tree where it was.
    bool openFolder(const QString& path);

signals:
    // "Ok": the opened folder with one "/" at its end.
    void folderChosen(const QString& albumFolder);

private:
    DriveFolderLists* m_folders = nullptr;
};
