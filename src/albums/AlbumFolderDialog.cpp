/*
 * Builds a fixed-size window by hand from twip coordinates and leaves the folder browsing to a
 * DriveFolderLists, which is given the drive combo box and the tree. The constructor opens the
 * starting folder before it connects the buttons. The chosen folder leaves only through the signal
 * sent by "Ok", so callers connect to it before the user can press the button.
 */
#include "albums/AlbumFolderDialog.h"

#include "albums/AlbumFolder.h"
#include "tracklist/DriveFolderLists.h"
#include "ui/Twips.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>

AlbumFolderDialog::AlbumFolderDialog(const QString& albumFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    const ui::TwipsScale scale;
    setWindowTitle(QStringLiteral("Select Album Folder"));
    ui::named(this, QStringLiteral("Form2"), windowTitle());
    // Closing also deletes the dialog, so it must be created with new, and a caller's pointer to
    // it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(scale.size(4485, 3345));

    auto* driveList = ui::named(new QComboBox(this), QStringLiteral("Drive1"), QStringLiteral("Drive"));
    driveList->setGeometry(scale.rect(45, 45, 4380, 315));

    auto* folderTree = ui::named(new QTreeView(this), QStringLiteral("Dir1"), QStringLiteral("Folder"));
    // Starts 45 twips below the drive list, whose bottom edge is at 45 + 315 = 360.
    folderTree->setGeometry(scale.rect(45, 405, 4380, 2340));

    auto* okButton =
        ui::named(new QPushButton(QStringLiteral("Ok"), this), QStringLiteral("Command1"), QStringLiteral("Ok"));
    okButton->setGeometry(scale.rect(1395, 2925, 735, 330));
    auto* cancelButton = ui::named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("Command2"),
                                   QStringLiteral("Cancel"));
    cancelButton->setGeometry(scale.rect(2340, 2925, 735, 330));

    // Must exist before openFolder() or folder() is called, as both go straight to it.
    m_folders = new DriveFolderLists(driveList, folderTree, this);
    // A stored folder that no longer exists still lets the dialog open, at the current folder.
    if (albumFolder.isEmpty() || !openFolder(albumFolder))
        openFolder(QDir::currentPath());

    connect(okButton, &QPushButton::clicked, this, [this] {
        // Sent before close(), while the tree still holds the selection.
        emit folderChosen(albumfolder::fromChosenFolder(folder()));
        close();
    });
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);
    // Esc presses Cancel from whichever control has the focus.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, cancelButton,
            &QPushButton::click);
}

QString AlbumFolderDialog::folder() const
{
    return m_folders->folder();
}

bool AlbumFolderDialog::openFolder(const QString& path)
{
    return m_folders->openFolder(path);
}
