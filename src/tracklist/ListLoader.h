#pragma once

#include "tracklist/TrackLoading.h"
#include "tracklist/listfiles/ListFileContents.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TrackListModel;

// Reads the bytes of a list file found at `path`; empty when they are no list of that kind.
using ListFileReader = std::function<std::optional<ListFileContents>(const QByteArray& bytes, const QString& path)>;

// The one way a list file goes into the track list: Load List, .m3u import, opening an album and
// the start-up restore of the last list. UI thread; reads the file synchronously, then for a short
// list has every track's length read (trackloading::appendTracks). Failure is silent: an early `false`.
class ListLoader {
public:
    using TitleSink = std::function<void(const QString& title)>;

    // Lengths are read only for files of fewer counted lines than this.
    static constexpr int kLengthReadLineLimit = 60;

    struct Request {
        QString path;
        ListFileReader read;
        // Given: the title is shown and the list emptied before the file is read, so both stand
        // when it cannot be read. Not given: the entries are added to the list as it is, under
        // the title the file carries.
        std::optional<QString> title;
        // "Allow track time reads"; even then only a file under the line limit gets lengths.
        bool lengthReadsAllowed = true;
    };

    ListLoader(TrackListModel& model, LengthReader readLength, TitleSink setTitle);

    // Adds the file's entries in one model insertion. False, with nothing added, when the path
    // is not a regular file (a pipe would block the window), cannot be read, or the reader
    // rejects its bytes.
    bool load(const Request& request);

private:
    TrackListModel& m_model;
    LengthReader m_readLength;
    TitleSink m_setTitle;
};
