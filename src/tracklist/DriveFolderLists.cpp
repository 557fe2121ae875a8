#include "tracklist/DriveFolderLists.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QHeaderView>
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
    // A music library is deep (Music/Artist/Album/CD1) and the tree is narrow: a small indent, the column as wide
    // as the names it shows, and a horizontal scroll bar, so that every folder keeps its whole name.
    m_tree->setIndentation(m_tree->fontMetrics().horizontalAdvance(QLatin1Char('0')));
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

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
    // A click or an arrow key only highlights a folder; a double-click (or Enter) opens it.
    connect(m_tree, &QAbstractItemView::activated, this, [this](const QModelIndex& folder) {
        if (folder.isValid())
            openFolder(m_model->filePath(folder));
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
        scrollToFolder(m_model->index(m_folder));
}

void DriveFolderLists::scrollToFolder(const QModelIndex& index)
{
    m_tree->scrollTo(index);
    // The view scrolls sideways by whole columns only; a deep folder's name starts far to the right of its
    // column's start, so bring it in, with one level of the branch lines before it.
    const QRect name = m_tree->visualRect(index);
    const int width = m_tree->viewport()->width();
    if (name.isValid() && (name.left() < 0 || name.right() > width)) {
        QScrollBar* sideways = m_tree->horizontalScrollBar();
        sideways->setValue(sideways->value() + name.left() - m_tree->indentation());
    }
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
    scrollToFolder(index);
    m_keepFolderInView = true;
}
