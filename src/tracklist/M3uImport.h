#pragma once

#include "tracklist/ListLoader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class FileDialogs;
class TrackListModel;

// Lists written by other players (.m3u, and .m3u8 which is UTF-8): one track per line, with
// "#EXT" directive lines.
namespace m3ulist {

// True for a directive line: its first four characters are exactly "#EXT" (case matters).
bool isDirective(const QString& line);

// True for a list whose text is UTF-8 whatever its bytes: the .m3u8 extension, in any case.
bool isUtf8List(const QString& listPath);

// The track path an entry line names, for a list at `listPath`. A backslash is read as "/"; a
// file:// URI becomes its path (percent-decoded; a host other than "localhost" is kept as in
// "//host/path", like a network path written with backslashes); a full path, a
// drive-letter path and a URI of any other scheme stay as they are; any other line is relative
// to the list's own folder, so a list plays wherever it was opened from.
QString entryPath(const QString& line, const QString& listPath);

struct Contents {
    QStringList entries;     // entryPath of every line that is not a directive
    qsizetype lineCount = 0; // every line, directives and empty lines included
};

// Reads a list's bytes found at `listPath`, skipping a UTF-8 byte-order mark. An .m3u list's
// line is UTF-8 when valid, else Windows-1252.
Contents read(const QByteArray& bytes, const QString& listPath);

// The loader's reader of .m3u and .m3u8 lists: every line counts against the length-read limit, so a list
// with an information line per track reaches it at half the tracks.
std::optional<ListFileContents> readListFile(const QByteArray& bytes, const QString& listPath);

} // namespace m3ulist

// The import of an .m3u or .m3u8 list into the track list. UI thread; synchronous. It replaces the list
// without touching playback.
class M3uImport {
public:
    using TitleSink = std::function<void(const QString& title)>;

    // clearTimeLeft empties the current track's time-left display once the list is in.
    M3uImport(TrackListModel& model, FileDialogs& dialogs, LengthReader readLength, TitleSink setTitle,
              std::function<void()> clearTimeLeft);

    // With a file name (the command line) no dialog is shown; otherwise a cancelled dialog changes
    // nothing. A file that cannot be read leaves the list empty under the new title.
    void importList(const std::optional<QString>& fileName = std::nullopt);

    // A full list path shows whole in the title; any other shows its file name.
    static QString windowTitle(const QString& listPath);

private:
    FileDialogs& m_dialogs;
    ListLoader m_loader;
    std::function<void()> m_clearTimeLeft;
};
