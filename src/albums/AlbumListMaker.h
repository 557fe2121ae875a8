#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <vector>

// Makes album lists from a music folder: every folder holding MP3 or WAV files is an album, its tracks
// in name order; "DISK n" / "CD n" folders join their parent's album, disk by disk. Each album becomes
// one play-list file "Artist - Album.m3l" in the album folder, written as Save List writes lists; a list
// already there is never replaced. Plain logic: any one thread, blocking while it reads and writes.
class AlbumListMaker {
public:
    struct Album {
        // The list's file name, extension included, safe to create.
        QString listName;
        // Full paths, in play order.
        QStringList tracks;
        bool operator==(const Album&) const = default;
    };

    struct Summary {
        QStringList made;
        // Names of lists that were there already, left as they were.
        QStringList leftAlone;
        QStringList failed;
        // Full paths of tracks left out of their album's list: a line break in a name (a list line cannot hold one).
        QStringList leftOut;
        bool cancelled = false;
    };

    struct Found {
        std::vector<Album> albums;
        // Tracks whose path holds a line break (LF or CR), in walking order.
        QStringList leftOut;
    };

    // Where the work is: folders read while walking, then lists written of all to write.
    struct Progress {
        int foldersRead = 0;
        int listsDone = 0;
        int listsToWrite = 0;
    };
    using ProgressSink = std::function<void(const Progress&)>;

    // `cancel` is looked at between folders and between lists; lists written by then stay.
    AlbumListMaker(const std::atomic<bool>& cancel, ProgressSink progress = {});

    // The albums under `musicFolder`, in walking order (folders by name). Folders met before through
    // a link are walked once; hidden folders and files are left out, and so are tracks whose path holds a
    // line break (found.leftOut). A folder whose tracks are all left out is no album.
    Found findAlbums(const QString& musicFolder) const;
    // Writes each album's list into `albumFolder` unless a list of that name (in any letter case) is there.
    // First removes the temporary files of earlier runs killed there (newfile::removeLeftovers).
    Summary writeLists(const std::vector<Album>& albums, const QString& albumFolder) const;
    // Both.
    Summary make(const QString& musicFolder, const QString& albumFolder) const;

    // The list name of an album from its folders below the music folder (disk folders left out):
    // "Artist - Album.m3l" from the last two, the one folder's name alone, or `musicFolderName`
    // for tracks lying in the music folder itself. Made safe (safeListName).
    static QString listName(const QStringList& foldersBelow, const QString& musicFolderName);
    // A name a list can have on any disk, and that the album list shows: characters no file name may
    // hold on common file systems ( / \ : * ? " < > | and control characters) become "_", blanks and
    // dots at either end go, the whole fits 255 bytes with ".m3l"; "Album" if nothing is left.
    static QString safeListName(const QString& stem);
    // "DISK 1", "Disk2", "CD 03", "disc_1": a disk folder of an album, any letter case.
    static bool isDiskFolder(const QString& name);

private:
    const std::atomic<bool>& m_cancel;
    ProgressSink m_progress;
};
