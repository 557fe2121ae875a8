#pragma once

#include "tracklist/ListLoader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class FileDialogs;
class TrackListModel;

// Lists written by other players (.m3u): one track path per line, with "#EXT" directive lines.
namespace m3ulist {

// True for a directive line: its first four characters are exactly "#EXT" (case matters).
bool isDirective(const QString& line);

// What goes in front of every entry line: empty for a full list path, else the list's own folder
// (up to and including its last "/"). Decided once on the list path, not per entry line.
QString entryPrefix(const QString& listPath);

struct Contents {
    QStringList entries;     // prefix + line for every line that is not a directive
    qsizetype lineCount = 0; // every line, directives and empty lines included
};

// Reads a list's bytes found at `listPath`. A backslash in a line is read as "/".
Contents read(const QByteArray& bytes, const QString& listPath);

// The loader's reader of .m3u lists: every line counts against the length-read limit, so a list
// with an information line per track reaches it at half the tracks.
std::optional<ListFileContents> readListFile(const QByteArray& bytes, const QString& listPath);

} // namespace m3ulist

// The import of an .m3u list into the track list. UI thread; synchronous. It replaces the list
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
