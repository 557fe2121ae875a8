#pragma once

#include <QString>
#include <optional>

// What a file command asks of the shared file dialog.
struct FileDialogRequest {
    QString defaultExtension; // with its dot, e.g. ".M3L"; added to a name typed without one
    QString title;
    // Choices as "Description|pattern|Description|pattern|", e.g. "MP3 List File (*.m3l)|*.m3l|".
    QString filter;
};

// The open and save dialog that the main window's file commands share. Each family of commands
// (those with the same default extension, in any letter case: Load and Save List share one)
// remembers its own last chosen file as its next dialog's initial name and folder, so a name
// chosen for one kind of file is never offered for another. Called on the UI thread; both dialogs
// block (modal) until answered. Cancel gives an empty optional and leaves the remembered name.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    virtual std::optional<QString> openFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogRequest& request) = 0;
    // An existing folder chosen in a folder dialog with this title: the one highlighted in it, else the one open
    // in it, whose full path the dialog shows. It starts at `startFolder`, or when that is empty at the folder
    // chosen last time. Cancel gives an empty optional.
    virtual std::optional<QString> folderName(const QString& title, const QString& startFolder) = 0;

    // The name remembered for the family of `defaultExtension`; a command given its file name
    // without a dialog stores it here too.
    virtual QString fileName(const QString& defaultExtension) const = 0;
    virtual void setFileName(const QString& defaultExtension, const QString& fileName) = 0;
};

// The file an open command works on: the given name, which the dialog then remembers as if it had
// been chosen, or else the user's choice from the open dialog; empty when the dialog is cancelled.
inline std::optional<QString> givenOrChosenFile(FileDialogs& dialogs, const std::optional<QString>& fileName,
                                                const FileDialogRequest& request)
{
    if (!fileName)
        return dialogs.openFileName(request);
    dialogs.setFileName(request.defaultExtension, *fileName);
    return fileName;
}
