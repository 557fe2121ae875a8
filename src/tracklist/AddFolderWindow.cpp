#include "tracklist/AddFolderWindow.h"

#include "platform/FileNames.h"
#include "platform/FolderListing.h"
#include "tracklist/DriveFolderLists.h"
#include "ui/Twips.h"
#include "ui/WidgetLook.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeView>

namespace {

constexpr int kNameRole = Qt::UserRole;

QPushButton* makeButton(const QString& caption, const QString& objectName, QWidget* parent)
{
    auto* button = ui::named(new QPushButton(caption, parent), objectName, caption);
    // Neither button answers Enter; the window is no dialog, so Esc does nothing either.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

const QStringList& AddFolderWindow::filePatterns()
{
    static const QStringList patterns{QStringLiteral("*.mp3"), QStringLiteral("*.wav")};
    return patterns;
}

AddFolderWindow::AddFolderWindow(const QString& startFolder, QWidget* parent) : QWidget(parent, Qt::Window)
{
    const ui::TwipsScale scale;
    setWindowTitle(QStringLiteral("Form1"));
    ui::named(this, QStringLiteral("Form1"), windowTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    resize(scale.size(6225, 3255));

    auto* driveList = ui::named(new QComboBox(this), QStringLiteral("Drive1"), QStringLiteral("Drive"));
    driveList->setGeometry(scale.rect(60, 60, 2715, 315));

    auto* folderTree = ui::named(new QTreeView(this), QStringLiteral("Dir1"), QStringLiteral("Folder"));
    folderTree->setGeometry(scale.rect(60, 420, 2715, 2340));

    m_fileList = ui::named(new QListWidget(this), QStringLiteral("File1"), QStringLiteral("Files"));
    m_fileList->setGeometry(scale.rect(2820, 60, 3315, 2625));
    QPalette silver = m_fileList->palette();
    silver.setColor(QPalette::Base, look::Silver);
    m_fileList->setPalette(silver);

    QPushButton* okButton = makeButton(QStringLiteral("Ok"), QStringLiteral("Command1"), this);
    okButton->setGeometry(scale.rect(2220, 2880, 735, 315));
    QPushButton* cancelButton = makeButton(QStringLiteral("Cancel"), QStringLiteral("Command2"), this);
    cancelButton->setGeometry(scale.rect(3420, 2880, 735, 315));

    m_folders = new DriveFolderLists(driveList, folderTree, this);
    connect(m_folders, &DriveFolderLists::folderOpened, this, &AddFolderWindow::listFiles);
    openFolder(startFolder.isEmpty() ? QDir::currentPath() : startFolder);

    connect(okButton, &QPushButton::clicked, this, [this] {
        if (!isListing()) {
            choose();
            return;
        }
        // The files are handed over once they are listed; the window is gone meanwhile.
        m_okPressed = true;
        hide();
    });
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);
    // Cancelled from the status bar: after Ok there is nothing left to wait for.
    connect(&m_listing, &BackgroundWork::cancelled, this, [this] {
        if (m_okPressed && !m_relisting)
            close();
    });
}

void AddFolderWindow::listFiles(const QString& folder)
{
    m_fileList->clear();
    {
        const QScopedValueRollback relisting(m_relisting, true);
        m_listing.cancel();
    }
    m_listing.run<QStringList>(
        [folder, patterns = filePatterns()](const BackgroundWork::Job& job) {
            return folderlisting::files(folder, patterns, folderlisting::Hidden::LeftOut, [&job](int) {
                job.countDone();
                return !job.stopAsked();
            });
        },
        [this](QStringList names) { showFiles(names); });
}

void AddFolderWindow::showFiles(const QStringList& names)
{
    for (const QString& name : names) {
        // A row shows the name as text; the name itself, whatever its bytes, is what Ok hands over.
        auto* item = new QListWidgetItem(filenames::displayed(name), m_fileList);
        item->setData(kNameRole, name);
    }
    emit filesListed();
    if (m_okPressed)
        choose();
}

void AddFolderWindow::choose()
{
    emit filesChosen(folder(), listedFiles());
    close();
}

QString AddFolderWindow::folder() const
{
    return m_folders->folder();
}

bool AddFolderWindow::openFolder(const QString& path)
{
    return m_folders->openFolder(path);
}

QStringList AddFolderWindow::listedFiles() const
{
    QStringList names;
    names.reserve(m_fileList->count());
    for (int i = 0; i < m_fileList->count(); ++i)
        names.append(m_fileList->item(i)->data(kNameRole).toString());
    return names;
}
