#include "albums/AlbumListModel.h"

#include "albums/AlbumFolder.h"

AlbumListModel::AlbumListModel(QObject* parent) : QStringListModel(parent) {}

void AlbumListModel::reload(const QString& albumFolder)
{
    setStringList(albumfolder::listAlbums(albumFolder));
}

Qt::ItemFlags AlbumListModel::flags(const QModelIndex& index) const
{
    // A double-click opens an album; it must never start editing its name.
    return QStringListModel::flags(index) & ~Qt::ItemIsEditable;
}
