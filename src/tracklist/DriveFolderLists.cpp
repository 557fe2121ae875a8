#include "tracklist/DriveFolderLists.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QTreeView>

DriveFolderLists::DriveFolderLists(QComboBox* drives, QTreeView* folders, QObject* parent)
    : QObject(parent), m_drives(drives), m_tree(folders)
{
    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_model->setRootPath(QDir::rootPath());
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);

    // The model lists folders on its own thread and sorts them later: rows that arrive or move
    // above the opened folder push it out of sight after it was scrolled to. Until the user moves
    // about the tree, every such change brings it back.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &DriveFolderLists::keepFolderInView);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &DriveFolderLists::keepFolderInView);
    connect(m_model, &QFileSystemModel::directoryLoaded, this, &DriveFolderLists::keepFolderInView);
    for (QObject* touched : {static_cast<QObject*>(m_tree), static_cast<QObject*>(m_tree->viewport()),
                             static_cast<QObject*>(m_tree->verticalScrollBar())})
        touched->installEventFilter(this);

    fillDrives();
    connect(m_drives, &QComboBox::activated, this, &DriveFolderLists::chooseDrive);
    // Only a double-click opens a folder: a click or an arrow key merely highlights one, so Ok never
    // takes a folder the user only passed over.
    connect(m_tree, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            openFolder(m_model->filePath(index));
    });
}

QStringList DriveFolderLists::driveRoots(const QStringList& mountPoints)
{
    QStringList others;
    for (const QString& mountPoint : mountPoints)
        if (mountPoint != QDir::rootPath())
            others.append(mountPoint);
    others.removeDuplicates();
    others.sort();
    return QStringList{QDir::rootPath()} + others;
}

void DriveFolderLists::fillDrives()
{
    QStringList mountPoints;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            mountPoints.append(volume.rootPath());
    m_drives->addItems(driveRoots(mountPoints));
}

QString DriveFolderLists::driveOf(const QString& path) const
{
    // The deepest mount point that holds the path.
    QString best;
    for (int i = 0; i < m_drives->count(); ++i) {
        const QString root = m_drives->itemText(i);
        const bool holds = root == QLatin1String("/") || path == root || path.startsWith(root + QLatin1Char('/'));
        if (holds && root.size() > best.size())
            best = root;
    }
    return best;
}

void DriveFolderLists::chooseDrive(int index)
{
    const QString root = m_drives->itemText(index);
    const QString folder = m_lastFolderOfDrive.value(root, root);
    if (openFolder(folder) || openFolder(root))
        return;
    // A drive that cannot be read leaves everything where it was.
    const QSignalBlocker block(m_drives);
    m_drives->setCurrentIndex(m_drives->findText(driveOf(m_folder)));
}

bool DriveFolderLists::openFolder(const QString& path)
{
    const QDir dir(path);
    if (path.isEmpty() || !dir.exists() || !dir.isReadable())
        return false;
    m_folder = dir.absolutePath();

    const QString drive = driveOf(m_folder);
    m_lastFolderOfDrive.insert(drive, m_folder);
    {
        const QSignalBlocker block(m_drives);
        m_drives->setCurrentIndex(m_drives->findText(drive));
    }
    showFolderInTree(m_folder);
    emit folderOpened(m_folder);
    return true;
}

void DriveFolderLists::keepFolderInView()
{
    if (m_keepFolderInView)
        m_tree->scrollTo(m_model->index(m_folder));
}

bool DriveFolderLists::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        // The user takes over; a folder the gesture opens is kept in view anew.
        m_keepFolderInView = false;
        break;
    case QEvent::Resize:
        // The tree's real size comes when its window is first shown, after the folder was opened.
        if (watched == m_tree->viewport())
            keepFolderInView();
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void DriveFolderLists::showFolderInTree(const QString& path)
{
    const QModelIndex index = m_model->index(path);
    if (!index.isValid())
        return;
    m_tree->setCurrentIndex(index);
    m_tree->expand(index);
    m_tree->scrollTo(index);
    m_keepFolderInView = true;
}
