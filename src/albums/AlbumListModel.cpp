/*
 * Fills a string list model from a listing run in the background, which hands its names back
 * through a second callback; a flag tells a reload's own cancel from one made through listing().
 */
#include "albums/AlbumListModel.h"

#include "albums/AlbumFolder.h"

#include <QScopedValueRollback>

AlbumListModel::AlbumListModel(QObject* parent) : QStringListModel(parent)
{
    connect(&m_listing, &BackgroundWork::cancelled, this, [this] {
        if (!m_reloading)
            emit listingCancelled();
    });
}

void AlbumListModel::reload(const QString& albumFolder)
{
    {
        // Set only around the cancel call, so that dropping an old listing for a new one does not
        // emit listingCancelled.
        const QScopedValueRollback reloading(m_reloading, true);
        m_listing.cancel();
    }
    setStringList({});
    m_listing.run<QStringList>(
        [albumFolder](const BackgroundWork::Job& job) {
            return albumfolder::listAlbums(albumFolder, [&job](int) {
                job.countDone();
                return !job.stopAsked();
            });
        },
        [this](QStringList names) {
            setStringList(names);
            emit listed();
        });
}

Qt::ItemFlags AlbumListModel::flags(const QModelIndex& index) const
{
    // A double-click opens an album; it must never start editing its name.
    return QStringListModel::flags(index) & ~Qt::ItemIsEditable;
}
