#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QComboBox;
class QFileSystemModel;
class QModelIndex;
class QTreeView;

// A drive list (the root folder and the mounted volumes) and a folder tree working as a pair:
// choosing a drive opens the folder last opened on it (or its root), and a double-click (or Enter)
// on a folder in the tree opens it; a click or an arrow key only highlights one. The owning window
// creates and places both controls; this keeps them in step. UI thread only.
class DriveFolderLists : public QObject {
    Q_OBJECT
public:
    DriveFolderLists(QComboBox* drives, QTreeView* folders, QObject* parent = nullptr);

    // The drive list's entries for a mount table: the root folder first, always (in a container
    // or a chroot "/" need not be a mount point, or the table may be unreadable), then the other
    // mount points sorted, each once.
    static QStringList driveRoots(const QStringList& mountPoints);

    // The folder opened last, as an absolute path without a closing "/" (except the root).
    QString folder() const { return m_folder; }
    // Opens a folder: the tree selects it, expanded and in view (kept in view while the tree is
    // still being listed, until the user scrolls, clicks or types in it), and the drive list shows
    // its drive. An unreadable folder leaves both where they were; returns whether it was opened.
    bool openFolder(const QString& path);

signals:
    void folderOpened(const QString& folder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillDrives();
    void chooseDrive(int index);
    void showFolderInTree(const QString& path);
    void keepFolderInView();
    // Scrolls the tree until the folder's row and its whole name are in view.
    void scrollToFolder(const QModelIndex& index);
    QString driveOf(const QString& path) const;

    QComboBox* m_drives;
    QTreeView* m_tree;
    QFileSystemModel* m_model = nullptr;
    QString m_folder;
    bool m_keepFolderInView = false; // from opening a folder until the user moves about the tree
    QHash<QString, QString> m_lastFolderOfDrive;
};
