#pragma once

#include "tracklist/EntryAppender.h"
#include "tracklist/listfiles/ListFileContents.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Reads the bytes of a list file found at `path`; empty when they are no list of that kind.
using ListFileReader = std::function<std::optional<ListFileContents>(const QByteArray& bytes, const QString& path)>;

// The one way a list file goes into the track list: Load List, .m3u import, opening an album, the
// start-up restore of the last list, and a list opened from outside or dropped (already read when it was
// looked at). The one place that decides whether a list's lengths are read. UI thread; reads the file
// synchronously, and the entries go in through the appender. Failure is silent: an early `false`.
class ListLoader {
public:
    using TitleSink = std::function<void(const QString& title)>;

    // Lengths are read only for files of fewer counted lines than this; each format decides which of its
    // lines count (ListFileContents::countedLines), and the count is of the whole file.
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

    ListLoader(EntryAppender& entries, LengthReader readLength, TitleSink setTitle);

    // Adds the file's entries in one run. False, with nothing added, when the path is not a regular
    // file (a pipe would block the window), cannot be read, or the reader rejects its bytes.
    bool load(const Request& request);
    // Puts what a list file was found to hold into the list as load() puts a file it reads, `title` and
    // `lengthReadsAllowed` as in a Request: the file is not read again.
    void load(const ListFileContents& contents, const std::optional<QString>& title, bool lengthReadsAllowed = true);

    // The last-list file at `path` (lastlist format) added to the list as it is, under the caption it
    // holds; lengths only when `allowTrackTimeReads` is set and it holds fewer track lines than the limit.
    // False, with nothing changed, when it cannot be read or holds no line. (Also the restore benchmark's.)
    bool restoreLastList(const QString& path, bool allowTrackTimeReads);

    // What the list file at `path` holds as `read` reads it; empty as load() fails. Any thread.
    static std::optional<ListFileContents> readFile(const QString& path, const ListFileReader& read);

private:
    void showTitleOnEmptyList(const QString& title);
    void add(const ListFileContents& contents, bool lengthReadsAllowed);

    EntryAppender& m_entries;
    LengthReader m_readLength;
    TitleSink m_setTitle;
};
