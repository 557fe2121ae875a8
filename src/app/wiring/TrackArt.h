#pragma once

#include <QString>

// The picture the sound menu shows for a track, as a file: URL. The album rules for the track's folder
// first (cover.jpg, folder.jpg, front.jpg and the others CoverDiscovery knows, or a picture named after the
// track); else the picture embedded in the track's tag, written once into the shared cache folder
// ($XDG_CACHE_HOME/quorvane/art) under a name made from the track's path. Empty when there is none.
// Reads the file system synchronously (a few small reads); UI thread or any other.
class TrackArt {
public:
    // cacheFolder holds the embedded pictures written out.
    explicit TrackArt(QString cacheFolder);

    // The user's cache folder for these pictures.
    static QString defaultCacheFolder();

    QString urlFor(const QString& trackPath) const;

private:
    QString m_cacheFolder;
};
