#pragma once

#include <QString>

// What Make Album Lists is set to do before it starts: the music folder it reads and the album folder it writes
// into, both as full paths. It can make lists only once both are set. Plain logic.
class AlbumListsSetup {
public:
    // `albumFolder` as stored in the settings (empty when none was ever chosen; a relative one is taken from
    // the current folder).
    AlbumListsSetup(const QString& musicFolder, const QString& albumFolder);

    const QString& musicFolder() const { return m_musicFolder; }
    // With one "/" at its end, as the album folder is stored; empty when none is set.
    const QString& albumFolder() const { return m_albumFolder; }
    bool canMake() const { return !m_musicFolder.isEmpty() && !m_albumFolder.isEmpty(); }

    void setMusicFolder(const QString& folder);
    // Returns the folder as it is to be stored as the album folder.
    QString setAlbumFolder(const QString& folder);

private:
    static QString fullPath(const QString& folder);

    QString m_musicFolder;
    QString m_albumFolder;
};
