#include "tracklist/AddFolderWindow.h"

#include "ui/Twips.h"
#include "tracklist/DriveFolderLists.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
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

const QStringList& AddFolderWindow::filePatterns()
{
    static const QStringList patterns{QStringLiteral("*.mp3"), QStringLiteral("*.wav")};
    return patterns;
}

AddFolderWindow::AddFolderWindow(const QString& startFolder, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twips::toPixels(6225), twips::toPixels(3255));

    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setAccessibleName(QStringLiteral("Drive"));
    Drive1->setGeometry(twips::rect(60, 60, 2715, 315));

    Dir1 = new QTreeView(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setAccessibleName(QStringLiteral("Folder"));
    Dir1->setGeometry(twips::rect(60, 420, 2715, 2340));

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

    m_folders = new DriveFolderLists(Drive1, Dir1, this);
    connect(m_folders, &DriveFolderLists::folderOpened, this, [this](const QString& folder) {
        File1->clear();
        File1->addItems(QDir(folder).entryList(filePatterns(), QDir::Files, QDir::Name | QDir::IgnoreCase));
    });
    openFolder(startFolder.isEmpty() ? QDir::currentPath() : startFolder);

    connect(Command1, &QPushButton::clicked, this, [this] {
        emit filesChosen(folder(), listedFiles());
        close();
    });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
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
    names.reserve(File1->count());
    for (int i = 0; i < File1->count(); ++i)
        names.append(File1->item(i)->text());
    return names;
}
