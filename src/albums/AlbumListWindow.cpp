#include "albums/AlbumListWindow.h"

#include "ui/Twips.h"
#include "ui/WidgetLook.h"
#include "ui/Windows.h"

#include <QAbstractItemModel>
#include <QListView>

AlbumListWindow::AlbumListWindow(QAbstractItemModel* albums, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    const ui::TwipsScale scale;
    setWindowTitle(QStringLiteral("Open Album"));
    ui::named(this, QStringLiteral("Form3"), windowTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(scale.size(5400, 5535));
    // Not centred: the client area sits at a fixed place on the screen.
    setGeometry(QRect(QPoint(scale.pixels(195), scale.pixels(3255)), size()));

    m_albumList = ui::named(new QListView(this), QStringLiteral("File1"), QStringLiteral("Albums"));
    m_albumList->setGeometry(scale.rect(0, 0, 5415, 5550));
    m_albumList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_albumList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette colours = m_albumList->palette();
    colours.setColor(QPalette::Base, twips::fromBgr(0x00008000));
    colours.setColor(QPalette::Text, look::White);
    m_albumList->setPalette(colours);
    m_albumList->setFont(look::sansSerif(8.25, true));
    // Every row is one line of one font: laying out thousands of names then takes no measuring.
    m_albumList->setUniformItemSizes(true);
    // Tens of thousands of names are laid out a batch at a time between events, so the window keeps answering.
    m_albumList->setLayoutMode(QListView::Batched);
    m_albumList->setBatchSize(2000);
    m_albumList->setModel(albums);

    m_listingBar = ui::footBar(this, QStringLiteral("albumListingBar"), QStringLiteral("Listing albums"));

    connect(m_albumList, &QListView::activated, this,
            [this](const QModelIndex& index) { emit albumChosen(index.data().toString()); });
}

int AlbumListWindow::albumCount() const
{
    // The view holds no model once its model is gone.
    const QAbstractItemModel* model = m_albumList->model();
    return model ? model->rowCount() : 0;
}

QString AlbumListWindow::album(int index) const
{
    // An index outside the list gives an invalid model index, whose data is empty.
    const QAbstractItemModel* model = m_albumList->model();
    return model ? model->index(index, 0).data().toString() : QString();
}

QStringList AlbumListWindow::albums() const
{
    QStringList names;
    names.reserve(albumCount());
    for (int row = 0; row < albumCount(); ++row)
        names.append(album(row));
    return names;
}
