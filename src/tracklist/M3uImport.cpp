/*
 * Imports a list file by finding its path, by name or dialog, and handing it to the loader with a
 * title made from that path. Because a title is always given, the loader empties the list before
 * adding entries.
 */
#include "tracklist/M3uImport.h"

#include "platform/FileDialogs.h"
#include "tracklist/listfiles/M3uFile.h"
#include "tracklist/listfiles/OtherPlayerList.h"

M3uImport::M3uImport(EntryAppender& entries, FileDialogs& dialogs, LengthReader readLength, TitleSink setTitle,
                     std::function<void()> clearTimeLeft)
    : m_dialogs(dialogs), m_loader(entries, std::move(readLength), std::move(setTitle)),
      m_clearTimeLeft(std::move(clearTimeLeft))
{
}

namespace {

FileDialogRequest importRequest()
{
    return {QStringLiteral(".M3U"), QStringLiteral("Open MP3 File List"),
            // The specified entry first, the one the dialog opens with; UTF-8 lists and the other formats other
            // players write follow in entries of their own.
            QStringLiteral("WinAMP MP3 List File (*.m3u)|*.m3u|UTF-8 MP3 List File (*.m3u8)|*.m3u8|"
                           "Other Players' Lists (*.pls;*.xspf)|*.pls;*.xspf|")};
}

} // namespace

void M3uImport::importList(const std::optional<QString>& fileName)
{
    const std::optional<QString> path = givenOrChosenFile(m_dialogs, fileName, importRequest());
    if (!path)
        return;

    // The time-left display is cleared only on success: after a failed read the list is already
    // empty, yet the display stays as it was.
    if (m_loader.load({.path = *path, .read = otherplayerlist::readerFor(*path), .title = m3ufile::windowTitle(*path)}))
        m_clearTimeLeft();
}

void M3uImport::importList(const QString& fileName, const ListFileContents& contents)
{
    // The dereference relies on a given name always yielding a path.
    const QString path = *givenOrChosenFile(m_dialogs, fileName, importRequest());
    m_loader.load(contents, m3ufile::windowTitle(path));
    m_clearTimeLeft();
}
