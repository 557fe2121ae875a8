#pragma once

#include "platform/BackgroundWork.h"

#include <QString>
#include <QStringList>
#include <QStringListModel>

// The album list: the names of the album folder's play-list files as they were at the last
// reload; it does not follow the folder by itself. The folder is listed off the UI thread (an album
// folder of thousands of lists, or one on a slow disk, would freeze every window showing it): a
// reload empties the list and fills it when the listing comes in. Views only show it: its entries
// cannot be edited. UI thread only.
class AlbumListModel : public QStringListModel {
    Q_OBJECT
public:
    explicit AlbumListModel(QObject* parent = nullptr);

    // Lists the albums of `albumFolder` anew (albumfolder::listAlbums): a folder that cannot be
    // listed leaves the list empty. A listing still under way is dropped.
    void reload(const QString& albumFolder);
    bool isListing() const { return m_listing.isBusy(); }
    // The listing under way, for showing its progress (albums found) and cancelling it.
    BackgroundWork& listing() { return m_listing; }

    // Names without folder ("My Album.m3l"), sorted by name ignoring case.
    QStringList albums() const { return stringList(); }

    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // A listing came in: the list holds it.
    void listed();
    // The listing under way was cancelled (not by a reload): the list stays empty.
    void listingCancelled();

private:
    BackgroundWork m_listing;
    bool m_reloading = false;
};
