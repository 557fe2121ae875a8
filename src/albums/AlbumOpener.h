#pragma once

#include "tracklist/ListLoader.h"

#include <QString>
#include <functional>

// Opens an album (a play-list file in the album folder) into the track list in place of its
// entries. Playback is left alone. UI thread; reads the file synchronously, and the tracks' lengths the rules
// allow through the list loader (off this thread when the appender has a length reader).
class AlbumOpener {
public:
    using TitleSink = std::function<void(const QString& title)>;
    // Whether "Allow track time reads" is checked at the moment an album is opened.
    using LengthReadsAllowed = std::function<bool()>;

    AlbumOpener(EntryAppender& entries, LengthReader readLength, LengthReadsAllowed lengthReadsAllowed,
                TitleSink setTitle);

    // The title names the album and the list is emptied before the file is read, so a file
    // that cannot be read leaves an empty list under the album's title.
    void openAlbum(const QString& albumFolder, const QString& name);

private:
    ListLoader m_loader;
    LengthReadsAllowed m_lengthReadsAllowed;
};
