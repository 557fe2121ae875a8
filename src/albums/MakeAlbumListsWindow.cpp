/*
 * Builds a window of two read-only folder rows and a Make button, and leaves the decisions to its
 * owner. The Change and Make buttons are connected straight to the window's own signals. The paths
 * and Make's enabled state are set only in showSetup, so the owner calls it after construction and
 * again whenever the setup changes.
 */
#include "albums/MakeAlbumListsWindow.h"

#include "albums/AlbumListsSetup.h"
#include "files/FileNames.h"
#include "ui/Windows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

MakeAlbumListsWindow::MakeAlbumListsWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Make Album Lists"));
    ui::named(this, QStringLiteral("makeAlbumLists"), windowTitle());
    // The Close button, Escape and the title bar all end in close(), which deletes the window, so
    // an owner's plain pointer to it dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* grid = new QGridLayout;
    // `field` is a reference to the member pointer, so each call also fills in that member.
    // "musicFolder" gives the names "musicFolderPath" and "changeMusicFolder"; "Music folder:"
    // loses its colon for "Change music folder". Neither text may be empty, as front() and
    // chopped(1) need a character.
    const auto row = [&](int at, const QString& caption, const QString& name, QLineEdit*& field) {
        auto* label = new QLabel(caption, this);
        field = ui::named(new QLineEdit(this), name + QStringLiteral("Path"), caption.chopped(1));
        field->setReadOnly(true);
        field->setMinimumWidth(420);
        label->setBuddy(field);
        auto* change = ui::named(new QPushButton(QStringLiteral("Change..."), this),
                                 QStringLiteral("change") + name.front().toUpper() + name.mid(1),
                                 QStringLiteral("Change ") + caption.chopped(1).toLower());
        grid->addWidget(label, at, 0);
        grid->addWidget(field, at, 1);
        grid->addWidget(change, at, 2);
        return change;
    };
    QPushButton* changeMusic = row(0, QStringLiteral("Music folder:"), QStringLiteral("musicFolder"), m_musicFolder);
    QPushButton* changeAlbums = row(1, QStringLiteral("Album folder:"), QStringLiteral("albumFolder"), m_albumFolder);

    m_make = ui::named(new QPushButton(QStringLiteral("Make"), this), QStringLiteral("make"), QStringLiteral("Make"));
    auto* close = ui::named(new QPushButton(QStringLiteral("Close"), this), QStringLiteral("close"),
                            QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_make);
    buttons->addWidget(close);
    // Installed on the window, this layout takes over the two parentless ones added below.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(changeMusic, &QPushButton::clicked, this, &MakeAlbumListsWindow::changeMusicFolderPressed);
    connect(changeAlbums, &QPushButton::clicked, this, &MakeAlbumListsWindow::changeAlbumFolderPressed);
    connect(m_make, &QPushButton::clicked, this, &MakeAlbumListsWindow::makePressed);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

void MakeAlbumListsWindow::showSetup(const AlbumListsSetup& setup)
{
    // The fields hold the display form only; the setup keeps the real paths.
    m_musicFolder->setText(filenames::displayed(setup.musicFolder()));
    m_albumFolder->setText(filenames::displayed(setup.albumFolder()));
    m_make->setEnabled(setup.canMake());
}
