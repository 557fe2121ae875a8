#include "platform/QtFileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace {

QString familyKey(const QString& defaultExtension)
{
    return defaultExtension.toLower();
}

// Qt's dialog checks that an opened file exists with the name as typed plus the default suffix;
// this one first looks for that name in any letter case ("jazz" finds "jazz.M3L"). The file found
// is kept here rather than put back into the dialog: the dialog leaves its name box as typed while
// the box has the focus, which it has when the user pressed Enter in it.
class FileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The file accepted: the one found in another letter case, else the dialog's own choice.
    QStringList chosenFiles() const { return m_found.isEmpty() ? selectedFiles() : QStringList{m_found}; }

protected:
    void accept() override
    {
        m_found.clear();
        if (acceptMode() == QFileDialog::AcceptOpen) {
            const QStringList files = selectedFiles();
            if (files.size() == 1 && !QFileInfo::exists(files.first())) {
                m_found = sameNameInAnyCase(QFileInfo(files.first()));
                if (!m_found.isEmpty()) {
                    QDialog::accept();
                    return;
                }
            }
        }
        QFileDialog::accept();
    }

private:
    static QString sameNameInAnyCase(const QFileInfo& wanted)
    {
        const QDir folder = wanted.absoluteDir();
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name))
            if (name.compare(wanted.fileName(), Qt::CaseInsensitive) == 0)
                return folder.filePath(name);
        return {};
    }

    QString m_found;
};

} // namespace

QtFileDialogs::QtFileDialogs(QWidget* parent) : m_parent(parent) {}

QString QtFileDialogs::fileName(const QString& defaultExtension) const
{
    return m_fileNames.value(familyKey(defaultExtension));
}

void QtFileDialogs::setFileName(const QString& defaultExtension, const QString& fileName)
{
    m_fileNames.insert(familyKey(defaultExtension), fileName);
}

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
    if (m_showing)
        return std::nullopt;
    const QScopedValueRollback showing(m_showing, true);
    FileDialog dialog(m_parent, request.title);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QString suffix = request.defaultExtension.toLower();
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    dialog.setNameFilters(nameFilters(request.filter));
    const QString last = fileName(request.defaultExtension);
    if (!last.isEmpty()) {
        const QFileInfo lastFile(last);
        dialog.setDirectory(lastFile.absolutePath());
        // A save never offers to overwrite a file of another kind.
        if (!save || last.endsWith(request.defaultExtension, Qt::CaseInsensitive))
            dialog.selectFile(lastFile.fileName());
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.chosenFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    setFileName(request.defaultExtension, chosen.first());
    return chosen.first();
}

std::optional<QString> QtFileDialogs::folderName(const QString& title, const QString& startFolder)
{
    if (m_showing)
        return std::nullopt;
    const QScopedValueRollback showing(m_showing, true);
    QFileDialog dialog(m_parent, title);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    if (const QString start = startFolder.isEmpty() ? m_lastFolder : startFolder; !start.isEmpty())
        dialog.setDirectory(start);
    // The folder that Choose takes, by its full path, under the dialog's own controls.
    auto* taken = new QLabel(&dialog);
    taken->setObjectName(QStringLiteral("folderTaken"));
    taken->setTextFormat(Qt::PlainText);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(taken, grid->rowCount(), 0, 1, grid->columnCount());
    const auto showTaken = [&dialog, taken] {
        const QStringList files = dialog.selectedFiles();
        const QString text = files.isEmpty() ? QString() : QStringLiteral("Folder: ") + files.first();
        taken->setText(text);
        taken->setAccessibleName(text);
    };
    QObject::connect(&dialog, &QFileDialog::currentChanged, taken, showTaken);
    QObject::connect(&dialog, &QFileDialog::directoryEntered, taken, showTaken);
    if (auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        QObject::connect(nameBox, &QLineEdit::textChanged, taken, showTaken);
    showTaken();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    m_lastFolder = chosen.first();
    return m_lastFolder;
}
