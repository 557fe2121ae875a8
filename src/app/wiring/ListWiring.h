#pragma once

#include "tracklist/AddTracks.h"
#include "tracklist/ListCommands.h"
#include "tracklist/M3uImport.h"
#include "tracklist/TrackLoading.h"
#include "tracklist/opening/OutsideOpen.h"
#include "ui/Windows.h"

#include <QObject>
#include <functional>
#include <memory>

class AddFolderWindow;
class BackgroundWork;
class FileDialogs;
class ListButtons;
class MainMenu;

// The list commands on their buttons and menu items: Load List, Save List, New List, Add File,
// Add Dir (the add-folder window) and the .m3u import. Owns the shared file dialog. The window
// title names the play-list last loaded or saved. UI thread only.
class ListWiring : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(const QString& title)> setWindowTitle;
        // Empties the current track's time-left figure.
        std::function<void()> clearTimeRemaining;
        // Shows a line in the status bar.
        std::function<void(const QString&)> showStatus = {};
        // Shows the progress of the add-folder window's listings in the status bar, for as long as the work lives.
        std::function<void(BackgroundWork& listing)> showListingProgress = {};
    };

    ListWiring(ListButtons& buttons, MainMenu& menu, EntryAppender& entries, std::unique_ptr<FileDialogs> dialogs,
               LengthReader readLength, Hooks hooks, QObject* parent = nullptr);
    ~ListWiring() override;

    FileDialogs& dialogs() { return *m_dialogs; }
    ListCommands& listCommands() { return m_commands; }
    AddTracks& addTracks() { return m_adding; }
    M3uImport& m3uImport() { return m_import; }

    // Add Dir: shows the add-folder window at the process's current folder, or brings an open one
    // to the front.
    void showAddFolderWindow();
    // The open add-folder window, if any.
    AddFolderWindow* addFolderWindow() const;

    // The list commands as an open from outside or a drop calls them, with `play` as its Play. They do
    // nothing once this object is gone (a drop target can outlive it while the main window is taken down).
    opening::Targets openingTargets(std::function<void()> play = {});
    // Shows a line in the status bar.
    void showStatus(const QString& line);
    // What reads the Length column's texts.
    const LengthReader& lengthReader() const { return m_readLength; }

private:
    void connectControls(ListButtons& buttons, MainMenu& menu);

    Hooks m_hooks;
    LengthReader m_readLength;
    std::unique_ptr<FileDialogs> m_dialogs;
    ListCommands m_commands;
    AddTracks m_adding;
    M3uImport m_import;
    // Modeless, and it outlives no main window: its Ok would add to a list that is gone.
    ui::OwnedWindow<AddFolderWindow> m_addFolderWindow;
};
