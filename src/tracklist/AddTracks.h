#pragma once

#include "tracklist/TrackLoading.h"

#include <QString>
#include <QStringList>
#include <optional>

class FileDialogs;
class TrackListModel;

// Add File and the adding half of Add Dir: entries appended at the end, each with its length,
// whatever "Allow track time reads" says. UI thread; synchronous.
class AddTracks {
public:
    AddTracks(TrackListModel& model, FileDialogs& dialogs, LengthReader readLength);

    // Asks for one file (or takes the given name, from the command line) and appends it.
    // A cancelled dialog adds nothing.
    void addFile(const std::optional<QString>& fileName = std::nullopt);

    // Appends every file name of `folder`, in the given order.
    void addFolderFiles(const QString& folder, const QStringList& fileNames);

    // The entry text of a file in a folder: the root "/" gets no second "/".
    static QString joinFolder(const QString& folder, const QString& fileName);

private:
    TrackListModel& m_model;
    FileDialogs& m_dialogs;
    LengthReader m_readLength;
};
