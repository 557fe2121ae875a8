#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QComboBox;
class QFileSystemModel;
class QTreeView;

// A drive list (the mounted volumes) and a folder tree working as a pair: choosing a drive opens
// the folder last opened on it (or its root), and choosing a folder in the tree opens it. The
// owning window creates and places both controls; this keeps them in step. UI thread only.
class DriveFolderLists : public QObject {
    Q_OBJECT
public:
    DriveFolderLists(QComboBox* drives, QTreeView* folders, QObject* parent = nullptr);

    // The folder opened last, as an absolute path without a closing "/" (except the root).
    QString folder() const { return m_folder; }
    // Opens a folder: the tree shows it and the drive list its drive. An unreadable folder leaves
    // both where they were; returns whether the folder was opened.
    bool openFolder(const QString& path);

signals:
    void folderOpened(const QString& folder);

private:
    void fillDrives();
    void chooseDrive(int index);
    void showFolderInTree(const QString& path);
    QString driveOf(const QString& path) const;

    QComboBox* m_drives;
    QTreeView* m_tree;
    QFileSystemModel* m_model = nullptr;
    QString m_folder;
    bool m_showingFolder = false; // the tree follows a folder opened in code
    QHash<QString, QString> m_lastFolderOfDrive;
};
