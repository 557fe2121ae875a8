/*
 * Lets the user pick a folder by drive or tree and reports the .mp3 and .wav files in it. The
 * start folder, a drive choice and a tree selection all go through openFolder, which updates
 * m_folder, the file list, the drive list and the tree together. Ok emits filesChosen with that
 * folder and its listed names; Cancel just closes the window.
 */
#include "tracklist/Form1.h"

#include "platform/Twips.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QTreeView>

namespace {

QPushButton* makeButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    // Neither button answers Enter; the window is no dialog, so Esc does nothing either.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

// Wildcards for QDir::entryList, which ignores case here, so "SONG.MP3" is listed too.
const QStringList& Form1::filePatterns()
{
    static const QStringList patterns{QStringLiteral("*.mp3"), QStringLiteral("*.wav")};
    return patterns;
}

Form1::Form1(const QString& startFolder, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    // Closing deletes the window, so it must be created with new and not be used after close.
    setAttribute(Qt::WA_DeleteOnClose);
    // A twip is 1/1440 inch, so at 96 dpi 15 twips make a pixel and the window is 415 by 217.
    resize(twips::toPixels(6225), twips::toPixels(3255));

    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setAccessibleName(QStringLiteral("Drive"));
    Drive1->setGeometry(twips::rect(60, 60, 2715, 315));

    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QDir::rootPath());
    Dir1 = new QTreeView(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setAccessibleName(QStringLiteral("Folder"));
    Dir1->setGeometry(twips::rect(60, 420, 2715, 2340));
    Dir1->setModel(m_folders);
    Dir1->setHeaderHidden(true);
    // Column 0 is the name; the file system model's size, type and date columns are of no use in a
    // folder tree.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        Dir1->hideColumn(column);

    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setAccessibleName(QStringLiteral("Files"));
    File1->setGeometry(twips::rect(2820, 60, 3315, 2625));
    QPalette silver = File1->palette();
    silver.setColor(QPalette::Base, twips::fromBgr(0x00C0C0C0));
    File1->setPalette(silver);

    Command1 = makeButton(QStringLiteral("Ok"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips::rect(2220, 2880, 735, 315));
    Command2 = makeButton(QStringLiteral("Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips::rect(3420, 2880, 735, 315));

    // The drives must be in place before the first openFolder, since driveOf searches the entries
    // of Drive1.
    fillDrives();
    openFolder(startFolder.isEmpty() ? QDir::currentPath() : startFolder);

    connect(Drive1, &QComboBox::activated, this, &Form1::chooseDrive);
    // A click and an arrow key both change the current row, so either opens the folder. The signal
    // also comes when showFolderInTree moves the selection; m_showingFolder keeps that from
    // opening the folder again.
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid() && !m_showingFolder)
            openFolder(m_folders->filePath(current));
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        // Emitted before close, while the folder and the file list are still there to be read.
        emit filesChosen(m_folder, listedFiles());
        close();
    });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void Form1::fillDrives()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            roots.append(volume.rootPath());
    roots.removeDuplicates();
    roots.sort();
    Drive1->addItems(roots);
}

// With drives "/", "/mnt" and "/mnt/usb", the path "/mnt/usb/a" gives "/mnt/usb", the longest
// match. The added slash keeps "/mnt/usb2" from matching "/mnt/usb", so that path gives "/mnt".
// The result is empty when no entry holds the path.
QString Form1::driveOf(const QString& path) const
{
    // The deepest mount point that holds the path.
    QString best;
    for (int i = 0; i < Drive1->count(); ++i) {
        const QString root = Drive1->itemText(i);
        const bool holds = root == QLatin1String("/") || path == root || path.startsWith(root + QLatin1Char('/'));
        if (holds && root.size() > best.size())
            best = root;
    }
    return best;
}

void Form1::chooseDrive(int index)
{
    const QString root = Drive1->itemText(index);
    const QString folder = m_lastFolderOfDrive.value(root, root);
    // The remembered folder may have been removed or become unreadable, so the drive's root is
    // tried next.
    if (openFolder(folder) || openFolder(root))
        return;
    // A drive that cannot be read leaves everything where it was.
    const QSignalBlocker block(Drive1);
    Drive1->setCurrentIndex(Drive1->findText(driveOf(m_folder)));
}

bool Form1::openFolder(const QString& path)
{
    const QDir dir(path);
    // Checked before anything changes, so a refused folder leaves the window's state whole and
    // chooseDrive can fall back on m_folder.
    if (path.isEmpty() || !dir.exists() || !dir.isReadable())
        return false;
    m_folder = dir.absolutePath();
    File1->clear();
    File1->addItems(dir.entryList(filePatterns(), QDir::Files, QDir::Name | QDir::IgnoreCase));

    const QString drive = driveOf(m_folder);
    // Remembered per drive for chooseDrive: after "/mnt/usb/a" is opened, choosing "/mnt/usb"
    // returns there.
    m_lastFolderOfDrive.insert(drive, m_folder);
    {
        const QSignalBlocker block(Drive1);
        Drive1->setCurrentIndex(Drive1->findText(drive));
    }
    showFolderInTree(m_folder);
    return true;
}

void Form1::showFolderInTree(const QString& path)
{
    const QModelIndex index = m_folders->index(path);
    // A path the model cannot find leaves the tree's selection alone, though the folder is open
    // and its files are listed.
    if (!index.isValid())
        return;
    m_showingFolder = true;
    Dir1->setCurrentIndex(index);
    m_showingFolder = false;
    Dir1->expand(index);
    Dir1->scrollTo(index);
}

// Takes every row in the order shown, whether selected or not.
QStringList Form1::listedFiles() const
{
    QStringList names;
    names.reserve(File1->count());
    for (int i = 0; i < File1->count(); ++i)
        names.append(File1->item(i)->text());
    return names;
}
