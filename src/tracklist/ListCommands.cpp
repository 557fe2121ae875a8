#include "tracklist/ListCommands.h"

#include "platform/FileDialogs.h"
#include "platform/TextLines.h"
#include "tracklist/PlaylistFile.h"
#include "tracklist/TrackListModel.h"

namespace {

FileDialogRequest listRequest(const QString& title)
{
    return {QStringLiteral(".M3L"), title, QStringLiteral("MP3 List File (*.m3l)|*.m3l|")};
}

} // namespace

ListCommands::ListCommands(TrackListModel& model, FileDialogs& dialogs, LengthReader readLength, TitleSink setTitle)
    : m_model(model), m_dialogs(dialogs), m_readLength(std::move(readLength)), m_setTitle(std::move(setTitle))
{
}

QString ListCommands::windowTitle(const QString& listPath)
{
    return QStringLiteral("Quorvane - [") + playlistfile::fileNamePart(listPath) + QLatin1Char(']');
}

void ListCommands::loadList(const std::optional<QString>& fileName)
{
    const std::optional<QString> path =
        givenOrChosenFile(m_dialogs, fileName, listRequest(QStringLiteral("Open MP3 File List")));
    if (!path)
        return;

    // The title and the emptied list stand even when the file turns out to be unreadable.
    m_setTitle(windowTitle(*path));
    m_model.clear();
    const std::optional<QByteArray> bytes = textlines::readFile(*path);
    if (!bytes)
        return;
    const QStringList entries = playlistfile::readEntries(*bytes, *path);
    // The whole file is counted before anything is added: every entry gets a length or none does.
    trackloading::appendTracks(m_model, entries,
                               trackloading::shortEnoughForLengths(entries.size()) ? m_readLength : LengthReader{});
}

void ListCommands::saveList()
{
    const std::optional<QString> path = m_dialogs.saveFileName(listRequest(QStringLiteral("Save MP3 File List")));
    if (!path)
        return;
    m_setTitle(windowTitle(*path));
    QStringList entries;
    entries.reserve(m_model.count());
    for (int i = 1; i <= m_model.count(); ++i)
        entries.append(m_model.entryText(i));
    textlines::writeFileWhole(*path, playlistfile::write(entries));
}

void ListCommands::newList()
{
    m_model.clear();
}
