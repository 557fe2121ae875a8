#include "tracklist/AddFolderWindow.h"

#include "files/FileNames.h"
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
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace {

// Rows put into the file list per turn of the event loop: making 50 000 rows at once held the UI
// thread for a quarter of a second.
constexpr qsizetype kRowsPerTurn = 2000;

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
    look::setFixedColours(m_fileList, look::Black, look::Silver);
    // Every row is one line of text: the view need not measure thousands of names one by one.
    m_fileList->setUniformItemSizes(true);
    m_showTurn.setSingleShot(true);
    m_showTurn.setInterval(0);
    connect(&m_showTurn, &QTimer::timeout, this, &AddFolderWindow::showMoreFiles);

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
    m_showTurn.stop();
    m_fileList->clear();
    m_files.clear();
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
    m_files = names;
    // Ok was pressed while listing and the window is hidden: nothing to show.
    if (m_okPressed) {
        emit filesListed();
        choose();
        return;
    }
    showMoreFiles();
}

void AddFolderWindow::showMoreFiles()
{
    // A row shows the name as text; the name itself, whatever its bytes, is what Ok hands over.
    const qsizetype first = m_fileList->count();
    const qsizetype end = std::min(m_files.size(), first + kRowsPerTurn);
    QStringList rows;
    rows.reserve(end - first);
    for (qsizetype i = first; i < end; ++i)
        rows.append(filenames::displayed(m_files[i]));
    m_fileList->addItems(rows);
    if (end < m_files.size())
        m_showTurn.start();
    else
        emit filesListed();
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
    return m_files;
}
