#pragma once

#include "tracklist/AddTracks.h"
#include "tracklist/ListCommands.h"
#include "tracklist/M3uImport.h"
#include "tracklist/TrackLoading.h"

#include <QObject>
#include <QPointer>
#include <memory>

class FileDialogs;
class AddFolderWindow;
class TrackListModel;
class MainWindow;

// The list commands of the main window on their buttons and menu items: Load List, Save List,
// New List, Add File, Add Dir (the add-directory window AddFolderWindow) and the .m3u import. Owns the shared file dialog
// CommonDialog1. The window title names the play-list last loaded or saved. UI thread only.
class ListWiring : public QObject {
    Q_OBJECT
public:
    ListWiring(MainWindow& window, TrackListModel& trackList, std::unique_ptr<FileDialogs> dialogs,
               LengthReader readLength, QObject* parent = nullptr);
    ~ListWiring() override;

    FileDialogs& dialogs() { return *m_dialogs; }
    ListCommands& listCommands() { return m_commands; }
    AddTracks& addTracks() { return m_adding; }
    M3uImport& m3uImport() { return m_import; }

    // Add Dir: shows AddFolderWindow at the process's current folder, or brings an open one to the front.
    void showAddDir();
    // The open add-directory window, if any.
    AddFolderWindow* addDirWindow() const;

private:
    void connectControls(MainWindow& window);

    MainWindow& m_window;
    std::unique_ptr<FileDialogs> m_dialogs;
    ListCommands m_commands;
    AddTracks m_adding;
    M3uImport m_import;
    QPointer<AddFolderWindow> m_form1;
};
