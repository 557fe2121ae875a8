#pragma once

#include <QString>
#include <functional>

// Finds the picture shown for an album: one named after the album beside its play-list file,
// else a "cover" picture in the folder of the album's first track (or the folder above it when
// that track lies in a disc folder whose name begins with "DISK"). Nothing is cached.
// UI thread; reads the file system synchronously and never fails: a missing or unreadable
// file counts as absent.
class CoverDiscovery {
public:
    // The first line of a play-list file, empty when it cannot be opened or read.
    using FirstLineReader = std::function<QString(const QString& path)>;

    CoverDiscovery();
    explicit CoverDiscovery(FirstLineReader readFirstLine);

    // The full path of the picture to show for album `name` (a play-list file name in
    // `albumFolder`), or empty when there is none. Shows the busy pointer while the play-list
    // file is read and the cover folder searched.
    QString findAlbumCover(const QString& albumFolder, const QString& name) const;

    // The folder whose "cover" pictures belong to a track (its own folder, or the folder above
    // a "DISK..." folder), or empty when the track path holds fewer than two "/" before its
    // last character.
    static QString coverFolder(const QString& trackPath);

    // Reads up to the first line end only, so a long play-list costs no more than a short one.
    static QString readFirstLine(const QString& path);

private:
    FirstLineReader m_readFirstLine;
};
