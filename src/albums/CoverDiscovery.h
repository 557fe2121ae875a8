#pragma once

#include <QString>
#include <functional>
#include <optional>

// Finds the picture shown for an album: one named after the album beside its play-list file,
// else a "cover" picture in the folder of the album's first track (or the folder above it when
// that track lies in a disc folder whose name begins with "DISK"). Nothing is cached. Every name
// matches in any letter case, the exact name first where two files differ only in case.
// Reads the file system synchronously and never fails: a missing or unreadable file counts as
// absent. findAlbumCover is for the UI thread (it shows the busy pointer); findCover may run on
// any thread, several at once, when the first-line reader may.
class CoverDiscovery {
public:
    // Where an album's picture comes from: a picture file, or the first picture in the ID3 tag
    // of the track file `path`.
    struct Source {
        QString path;
        bool embedded = false;
        bool operator==(const Source&) const = default;
    };

    // The first line of a play-list file, empty when it cannot be opened or read.
    using FirstLineReader = std::function<QString(const QString& path)>;

    CoverDiscovery();
    explicit CoverDiscovery(FirstLineReader readFirstLine);

    // The full path of the picture to show for album `name` (a play-list file name in
    // `albumFolder`), or empty when there is none. Shows the busy pointer while the play-list
    // file is read and the cover folder searched.
    QString findAlbumCover(const QString& albumFolder, const QString& name) const;

    // findAlbumCover's picture; when it finds none, "folder.jpg", "front.jpg" or "cover.png" (in
    // this order) in the first track's folder, then in the folder above a "DISK..."
    // folder; and last the first track itself, for the picture in its tag. None without any.
    // Shows no busy pointer.
    std::optional<Source> findCover(const QString& albumFolder, const QString& name) const;

    // The folder whose "cover" pictures belong to a track (its own folder, or the folder above
    // a "DISK..." folder), or empty when the track path holds fewer than two "/" before its
    // last character.
    static QString coverFolder(const QString& trackPath);

    // Reads up to the first line end only, so a long play-list costs no more than a short one.
    static QString readFirstLine(const QString& path);

private:
    // The album's own picture beside its play-list file.
    static QString ownPicture(const QString& albumFolder, const QString& name);
    // The play-list file's first line (with "/" for "\\"), and what goes before it to make it a
    // full path: empty for a full path, else the play-list file's folder.
    struct FirstTrack {
        QString line;
        QString prefix;
    };
    FirstTrack firstTrack(const QString& albumFolder, const QString& name) const;
    // The last existing "cover" picture of the track's cover folder, or empty.
    static QString coverInFolder(const FirstTrack& track);

    FirstLineReader m_readFirstLine;
};
