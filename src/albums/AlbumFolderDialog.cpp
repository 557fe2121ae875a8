#include "albums/AlbumFolderDialog.h"

#include "albums/AlbumFolder.h"
#include "ui/Twips.h"
#include "tracklist/DriveFolderLists.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>

AlbumFolderDialog::AlbumFolderDialog(const QString& albumFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Select Album Folder"));
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips::toPixels(4485), twips::toPixels(3345));

    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setAccessibleName(QStringLiteral("Drive"));
    Drive1->setGeometry(twips::rect(45, 45, 4380, 315));

    Dir1 = new QTreeView(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setAccessibleName(QStringLiteral("Folder"));
    Dir1->setGeometry(twips::rect(45, 405, 4380, 2340));

    Command1 = new QPushButton(QStringLiteral("Ok"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(QStringLiteral("Ok"));
    Command1->setGeometry(twips::rect(1395, 2925, 735, 330));
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAccessibleName(QStringLiteral("Cancel"));
    Command2->setGeometry(twips::rect(2340, 2925, 735, 330));

    m_folders = new DriveFolderLists(Drive1, Dir1, this);
    // A stored folder that no longer exists still lets the dialog open, at the current folder.
    if (albumFolder.isEmpty() || !openFolder(albumFolder))
        openFolder(QDir::currentPath());

    connect(Command1, &QPushButton::clicked, this, [this] {
        emit folderChosen(albumfolder::fromChosenFolder(folder()));
        close();
    });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    // Esc presses Cancel from whichever control has the focus.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, Command2, &QPushButton::click);
}

QString AlbumFolderDialog::folder() const
{
    return m_folders->folder();
}

bool AlbumFolderDialog::openFolder(const QString& path)
{
    return m_folders->openFolder(path);
}
