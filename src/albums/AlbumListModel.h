#pragma once

#include <QString>
#include <QStringList>
#include <QStringListModel>

// The album list: the names of the album folder's play-list files as they were at the last
// reload; it does not follow the folder by itself. Views only show it: its entries cannot be
// edited. UI thread only.
class AlbumListModel : public QStringListModel {
    Q_OBJECT
public:
    explicit AlbumListModel(QObject* parent = nullptr);

    // Lists the albums of `albumFolder` anew (albumfolder::listAlbums): a folder that cannot be
    // listed empties the list.
    void reload(const QString& albumFolder);

    // Names without folder ("My Album.m3l"), sorted by name ignoring case.
    QStringList albums() const { return stringList(); }

    Qt::ItemFlags flags(const QModelIndex& index) const override;
};
