#include "tracklist/M3uImport.h"

#include "platform/FileDialogs.h"
#include "tracklist/listfiles/M3uFile.h"

M3uImport::M3uImport(TrackListModel& model, FileDialogs& dialogs, LengthReader readLength, TitleSink setTitle,
                     std::function<void()> clearTimeLeft)
    : m_dialogs(dialogs), m_loader(model, std::move(readLength), std::move(setTitle)),
      m_clearTimeLeft(std::move(clearTimeLeft))
{
}

void M3uImport::importList(const std::optional<QString>& fileName)
{
    // The first entry is the one the dialog opens with; UTF-8 lists are chosen through an entry of their own.
    const std::optional<QString> path =
        givenOrChosenFile(m_dialogs, fileName,
                          {QStringLiteral(".M3U"), QStringLiteral("Open MP3 File List"),
                           QStringLiteral("WinAMP MP3 List File (*.m3u)|*.m3u|UTF-8 MP3 List File (*.m3u8)|*.m3u8|")});
    if (!path)
        return;

    if (m_loader.load({.path = *path, .read = &m3ufile::read, .title = m3ufile::windowTitle(*path)}))
        m_clearTimeLeft();
}
