#include "platform/QtFileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

QtFileDialogs::QtFileDialogs(QWidget* parent) : m_parent(parent) {}

std::optional<QString> QtFileDialogs::openFileName(const FileDialogRequest& request)
{
    return run(request, false);
}

std::optional<QString> QtFileDialogs::saveFileName(const FileDialogRequest& request)
{
    return run(request, true);
}

QStringList QtFileDialogs::nameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString& pattern = parts[i + 1];
        if (description.isEmpty() && pattern.isEmpty())
            continue;
        // Qt reads the patterns from the parentheses at the end of the text.
        const QString patterns = QString(pattern).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.endsWith(QLatin1Char('(') + pattern + QLatin1Char(')')))
            filters.append(description.left(description.size() - pattern.size() - 2) + QLatin1Char('(') + patterns +
                           QLatin1Char(')'));
        else
            filters.append(description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}

std::optional<QString> QtFileDialogs::run(const FileDialogRequest& request, bool save)
{
    QFileDialog dialog(m_parent, request.title);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QString suffix = request.defaultExtension;
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    dialog.setNameFilters(nameFilters(request.filter));
    if (!m_fileName.isEmpty()) {
        const QFileInfo last(m_fileName);
        dialog.setDirectory(last.absolutePath());
        dialog.selectFile(last.fileName());
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    m_fileName = chosen.first();
    return m_fileName;
}
