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
    : m_model(model), m_dialogs(dialogs), m_setTitle(setTitle),
      m_loader(model, std::move(readLength), std::move(setTitle))
{
}

QString ListCommands::windowTitle(const QString& listPath)
{
    return QStringLiteral("Quorvane - [") + playlistfile::fileNamePart(listPath) + QLatin1Char(']');
}

std::optional<ListFileContents> ListCommands::readListFile(const QByteArray& bytes, const QString& listPath)
{
    QStringList entries = playlistfile::readEntries(bytes, listPath);
    const qsizetype count = entries.size();
    return ListFileContents{std::move(entries), count, std::nullopt};
}

void ListCommands::loadList(const std::optional<QString>& fileName)
{
    const std::optional<QString> path =
        givenOrChosenFile(m_dialogs, fileName, listRequest(QStringLiteral("Open MP3 File List")));
    if (!path)
        return;

    m_loader.load({.path = *path, .read = &readListFile, .title = windowTitle(*path)});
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
