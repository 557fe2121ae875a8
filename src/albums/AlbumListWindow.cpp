#include "albums/AlbumListWindow.h"

#include "albums/AlbumFolder.h"
#include "ui/Twips.h"

#include <QListWidget>

AlbumListWindow::AlbumListWindow(const QString& albumFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Open Album"));
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips::toPixels(5400), twips::toPixels(5535));
    // Not centred: the client area sits at a fixed place on the screen.
    setGeometry(QRect(QPoint(twips::toPixels(195), twips::toPixels(3255)), size()));

    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setAccessibleName(QStringLiteral("Albums"));
    File1->setGeometry(twips::rect(0, 0, 5415, 5550));
    File1->setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette colours = File1->palette();
    colours.setColor(QPalette::Base, twips::fromBgr(0x00008000));
    colours.setColor(QPalette::Text, twips::fromBgr(0x00FFFFFF));
    File1->setPalette(colours);
    QFont listFont = File1->font();
    listFont.setFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    listFont.setPointSizeF(8.25);
    listFont.setBold(true);
    File1->setFont(listFont);

    // A folder that cannot be listed leaves the list empty.
    File1->addItems(albumfolder::listAlbums(albumFolder));

    connect(File1, &QListWidget::itemActivated, this,
            [this](const QListWidgetItem* item) { emit albumChosen(item->text()); });
}

int AlbumListWindow::albumCount() const
{
    return File1->count();
}

QString AlbumListWindow::album(int index) const
{
    const QListWidgetItem* item = File1->item(index);
    return item ? item->text() : QString();
}

QStringList AlbumListWindow::albums() const
{
    QStringList names;
    names.reserve(File1->count());
    for (int i = 0; i < File1->count(); ++i)
        names.append(File1->item(i)->text());
    return names;
}
