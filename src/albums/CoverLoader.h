#pragma once

// Threads: the UI thread asks for pages and receives their pictures; the loader's own pool (one
// thread per core) finds and decodes the covers. Only images and plain values cross, as queued
// calls onto the UI thread tagged with the page they belong to.

#include "albums/CoverDiscovery.h"
#include "albums/CoverPictures.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QThreadPool>
#include <atomic>
#include <optional>
#include <vector>

// Loads the covers of one page of cells at a time, off the UI thread. Asking for a new page
// drops the work not yet started for the one before, and pictures that arrive for an earlier
// page are never reported: a cell only ever receives its current album's picture. Pictures are
// kept (CoverPictures), so a page seen before fills at once.
// Created, used and destroyed on the UI thread; destruction waits for decodes under way.
class CoverLoader : public QObject {
    Q_OBJECT
public:
    CoverLoader(CoverDiscovery discovery, ThumbnailCache thumbnails, QObject* parent = nullptr);
    ~CoverLoader() override;

    // Starts loading the covers of a new page: `albums[k]` is the play-list file name that cell k
    // shows, or none for an empty cell; `cellSize` the size in pixels each picture fills.
    void loadPage(const QString& albumFolder, const std::vector<std::optional<QString>>& albums, const QSize& cellSize);

signals:
    // Cell `cell` of the current page has its picture (null when its album has none). Once per
    // cell that shows an album.
    void coverReady(int cell, const QImage& picture);
    // Every cell of the current page has had its coverReady (at once, queued, for a page
    // without albums).
    void pageLoaded();

private:
    void deliver(quint64 page, int cell, const QImage& picture);

    CoverDiscovery m_discovery;
    CoverPictures m_pictures;
    // The page now shown; tasks read it to give up work for a page left before they started.
    std::atomic<quint64> m_page = 0;
    int m_outstanding = 0;
    // Last: destroyed first, it waits for the tasks that use the members above.
    QThreadPool m_pool;
};
