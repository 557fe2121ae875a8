#pragma once

#include "platform/FileDialogs.h"

#include <QHash>
#include <QStringList>

class QFileDialog;
class QWidget;

// FileDialogs over Qt's own file dialog (not the desktop's), so that tests can drive it.
// Each request shows a fresh modal dialog named "CommonDialog1" over the parent window. The
// default extension is added in lower case to a name typed without one; when opening, an existing
// file with that extension in any letter case is taken, since the file system tells case apart.
// While one of its dialogs is open, a further request shows none and gives nothing, as a Cancel would:
// modality keeps the mouse and keys from the window below, not assistive technology pressing its buttons.
class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent = nullptr);

    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<QString> folderName(const QString& title, const QString& startFolder) override;
    QString fileName(const QString& defaultExtension) const override;
    void setFileName(const QString& defaultExtension, const QString& fileName) override;

    // "Description|pattern|..." as Qt name filters, e.g. "MP3 List File (*.m3l)".
    static QStringList nameFilters(const QString& filter);

private:
    std::optional<QString> run(const FileDialogRequest& request, bool save);

    QWidget* m_parent;
    // The last file of each family, by its default extension in lower case.
    QHash<QString, QString> m_fileNames;
    QString m_lastFolder;
    bool m_showing = false; // one of the dialogs is open
};
