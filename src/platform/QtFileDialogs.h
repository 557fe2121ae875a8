#pragma once

#include "platform/FileDialogs.h"

#include <QStringList>

class QFileDialog;
class QWidget;

// FileDialogs over Qt's own file dialog (not the desktop's), so that tests can drive it.
// Each request shows a fresh modal dialog named "CommonDialog1" over the parent window.
class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent = nullptr);

    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    QString fileName() const override { return m_fileName; }
    void setFileName(const QString& fileName) override { m_fileName = fileName; }

    // "Description|pattern|..." as Qt name filters, e.g. "MP3 List File (*.m3l)".
    static QStringList nameFilters(const QString& filter);

private:
    std::optional<QString> run(const FileDialogRequest& request, bool save);

    QWidget* m_parent;
    QString m_fileName;
};
