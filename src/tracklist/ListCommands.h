#pragma once

#include "tracklist/ListLoader.h"

#include <QString>
#include <functional>
#include <optional>

class FileDialogs;

// Load List, Save List and New List on the track list. UI thread; every command runs to its
// end synchronously. A file that cannot be read or written is skipped without a message.
class ListCommands {
public:
    using TitleSink = std::function<void(const QString& title)>;

    ListCommands(EntryAppender& entries, FileDialogs& dialogs, LengthReader readLength, TitleSink setTitle);

    // Replaces the list with a play-list file's entries. With a file name (the command line)
    // no dialog is shown; otherwise a cancelled dialog changes nothing.
    void loadList(const std::optional<QString>& fileName = std::nullopt);
    // Load List of a file already read (a list opened from outside or dropped): it is not read again.
    void loadList(const QString& fileName, const ListFileContents& contents);
    // A list already read appended to the list as it is (dropped among other names), its lengths read
    // by the rule Load List follows.
    void appendList(const ListFileContents& contents);
    // Writes every entry, the ones of a long run still going in included.
    void saveList();
    // Empties the list; the title keeps naming the last list loaded or saved.
    void newList();

private:
    EntryAppender& m_entries;
    FileDialogs& m_dialogs;
    TitleSink m_setTitle;
    ListLoader m_loader;
};
