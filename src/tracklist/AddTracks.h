#pragma once

#include "tracklist/EntryAppender.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class FileDialogs;

// Add File and the adding half of Add Dir: entries appended at the end, each with its length,
// whatever "Allow track time reads" says. UI thread. The entries go in through the appender: with a feeder,
// at most the first EntryFeeder::kChunk of them are in the list on return (none while an earlier run is still
// going in), the rest arrive over later turns of the event loop; the lengths follow as they are read.
class AddTracks {
public:
    // `report` shows a line in the status bar.
    AddTracks(EntryAppender& entries, FileDialogs& dialogs, LengthReader readLength,
              std::function<void(const QString&)> report = {});

    // Asks for one file (or takes the given name, from the command line) and appends it.
    // A cancelled dialog adds nothing.
    void addFile(const std::optional<QString>& fileName = std::nullopt);

    // Appends the given files, in their order, in one insertion, as Add File appends each.
    void addFiles(const QStringList& paths);

    // Appends every file name of `folder`, in the given order. A name holding a line break could never
    // be a line of a saved list, so it is left out, and the status bar says how many were.
    void addFolderFiles(const QString& folder, const QStringList& fileNames);

    // The entry text of a file in a folder: the root "/" gets no second "/".
    static QString joinFolder(const QString& folder, const QString& fileName);

private:
    EntryAppender& m_entries;
    FileDialogs& m_dialogs;
    LengthReader m_readLength;
    std::function<void(const QString&)> m_report;
};
