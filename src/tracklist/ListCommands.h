#pragma once

#include "tracklist/ListLoader.h"

#include <QString>
#include <functional>
#include <optional>

class FileDialogs;
class TrackListModel;

// Load List, Save List and New List on the track list. UI thread; every command runs to its
// end synchronously. A file that cannot be read or written is skipped without a message.
class ListCommands {
public:
    using TitleSink = std::function<void(const QString& title)>;

    ListCommands(TrackListModel& model, FileDialogs& dialogs, LengthReader readLength, TitleSink setTitle);

    // Replaces the list with a play-list file's entries. With a file name (the command line)
    // no dialog is shown; otherwise a cancelled dialog changes nothing.
    void loadList(const std::optional<QString>& fileName = std::nullopt);
    void saveList();
    // Empties the list; the title keeps naming the last list loaded or saved.
    void newList();

private:
    TrackListModel& m_model;
    FileDialogs& m_dialogs;
    TitleSink m_setTitle;
    ListLoader m_loader;
};
