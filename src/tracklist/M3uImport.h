#pragma once

#include "tracklist/ListLoader.h"

#include <QString>
#include <functional>
#include <optional>

class FileDialogs;

// The import of an .m3u or .m3u8 list into the track list. UI thread; synchronous. It replaces the list
// without touching playback.
class M3uImport {
public:
    using TitleSink = std::function<void(const QString& title)>;

    // clearTimeLeft empties the current track's time-left display once the list is in.
    M3uImport(EntryAppender& entries, FileDialogs& dialogs, LengthReader readLength, TitleSink setTitle,
              std::function<void()> clearTimeLeft);

    // With a file name (the command line) no dialog is shown; otherwise a cancelled dialog changes
    // nothing. A file that cannot be read leaves the list empty under the new title.
    void importList(const std::optional<QString>& fileName = std::nullopt);
    // The import of a file already read (a list opened from outside or dropped): it is not read again.
    void importList(const QString& fileName, const ListFileContents& contents);

private:
    FileDialogs& m_dialogs;
    ListLoader m_loader;
    std::function<void()> m_clearTimeLeft;
};
