#pragma once

// Threads: the UI thread asks for pages and receives their pictures; the loader's own WorkerPool
// (one thread per core, at nice 5) finds and decodes the covers and stores thumbnails. Only images
// and plain values cross, as the pool's queued results, tagged with the generation of their page.

#include "albums/CoverDiscovery.h"
#include "albums/CoverPictures.h"
#include "platform/WorkerPool.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <optional>
#include <vector>

// Loads the covers of one page of cells at a time, off the UI thread. Asking for a new page
// drops the work not yet started for the one before, and pictures that arrive for an earlier
// page are never reported: a cell only ever receives its current album's picture. Pictures are
// kept (CoverPictures), so a page seen before fills at once.
// Created, used and destroyed on the UI thread; destruction drops the decodes and thumbnail writes
// not started and waits for those under way.
class CoverLoader : public QObject {
    Q_OBJECT
public:
    CoverLoader(CoverDiscovery discovery, ThumbnailCache thumbnails, QObject* parent = nullptr);
    ~CoverLoader() override;

    // Starts loading the covers of a new page: `albums[k]` is the play-list file name that cell k
    // shows, or none for an empty cell; `cellSize` the size in pixels each picture fills.
    void loadPage(const QString& albumFolder, const std::vector<std::optional<QString>>& albums, const QSize& cellSize);
    // Pictures decoded for pages no longer shown, and dropped (since the loader was made).
    int picturesDropped() const { return m_pool.resultsDropped(); }

signals:
    // Cell `cell` of the current page has its picture (null when its album has none). Once per
    // cell that shows an album.
    void coverReady(int cell, const QImage& picture);
    // Every cell of the current page has had its coverReady (at once, queued, for a page
    // without albums).
    void pageLoaded();

private:
    void deliver(int cell, const QImage& picture);

    CoverDiscovery m_discovery;
    CoverPictures m_pictures;
    int m_outstanding = 0;
    // Each page is a generation of the pool. Last: destroyed first, it waits for the jobs that use
    // the members above.
    WorkerPool m_pool;
};
