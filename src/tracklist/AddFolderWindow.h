#pragma once

#include "platform/BackgroundWork.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class DriveFolderLists;
class QListWidget;

// The add-directory window: a drive list (the root and the mounted volumes), a folder tree and
// the folder's MP3 and WAV files sorted by name. "Ok" hands over every listed file and closes;
// "Cancel" closes. A folder's files are listed off the UI thread (a folder of thousands of files, or
// one on a slow disk, would freeze the window); Ok pressed before they are listed hands them over
// once they are. Modeless, deleted when closed. UI thread only.
class AddFolderWindow : public QWidget {
    Q_OBJECT
public:
    // Starts at `startFolder` (the process's current folder when empty).
    explicit AddFolderWindow(const QString& startFolder = {}, QWidget* parent = nullptr);

    // The folder whose files the file list shows.
    QString folder() const;
    // Opens a folder: the tree shows it and the file list, once listed, its matching files. An
    // unreadable folder leaves both lists where they were; returns whether the folder was opened.
    bool openFolder(const QString& path);
    // The files listed in the opened folder, in list order: all of them, also while a long list is
    // still being put into the file list a part per turn.
    QStringList listedFiles() const;
    // Whether the opened folder's files are still being listed.
    bool isListing() const { return m_listing.isBusy(); }
    // The listing under way, for showing its progress (files found) and cancelling it. A cancelled
    // listing leaves the file list empty; after Ok, it closes the window without handing anything over.
    BackgroundWork& listing() { return m_listing; }

    static const QStringList& filePatterns();

signals:
    // "Ok": the opened folder and every file listed in it, in list order.
    void filesChosen(const QString& folder, const QStringList& fileNames);
    // The opened folder's files are listed and all in the file list.
    void filesListed();

private:
    void listFiles(const QString& folder);
    void showFiles(const QStringList& names);
    void showMoreFiles();
    void choose();

    DriveFolderLists* m_folders = nullptr;
    QListWidget* m_fileList = nullptr;
    QStringList m_files;
    QTimer m_showTurn;
    bool m_okPressed = false;
    bool m_relisting = false; // a listing replaced is no cancel
    BackgroundWork m_listing;
};
