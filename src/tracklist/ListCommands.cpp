/*
 * Opens, appends, saves and clears track lists. Loading goes through the loader, which receives
 * either a path with the function that reads it or contents already read; saving reads the entries
 * back from the model and writes them as one file.
 */
#include "tracklist/ListCommands.h"

#include "platform/FileDialogs.h"
#include "files/TextLines.h"
#include "tracklist/TrackListModel.h"
#include "tracklist/listfiles/M3lFile.h"

namespace {

FileDialogRequest listRequest(const QString& title)
{
    return {QStringLiteral(".M3L"), title, QStringLiteral("MP3 List File (*.m3l)|*.m3l|")};
}

} // namespace

// The title sink is copied for saveList before the original is moved into the loader. Members are
// initialised in declaration order, so m_setTitle has to be declared before m_loader or it would
// copy an emptied function.
ListCommands::ListCommands(EntryAppender& entries, FileDialogs& dialogs, LengthReader readLength, TitleSink setTitle)
    : m_entries(entries), m_dialogs(dialogs), m_setTitle(setTitle),
      m_loader(entries, std::move(readLength), std::move(setTitle))
{
}

void ListCommands::loadList(const std::optional<QString>& fileName)
{
    const std::optional<QString> path =
        givenOrChosenFile(m_dialogs, fileName, listRequest(QStringLiteral("Open MP3 File List")));
    if (!path)
        return;

    m_loader.load({.path = *path, .read = &m3lfile::read, .title = m3lfile::windowTitle(*path)});
}

void ListCommands::loadList(const QString& fileName, const ListFileContents& contents)
{
    const QString path = *givenOrChosenFile(m_dialogs, fileName, listRequest(QStringLiteral("Open MP3 File List")));
    m_loader.load(contents, m3lfile::windowTitle(path));
}

void ListCommands::appendList(const ListFileContents& contents)
{
    m_loader.load(contents, std::nullopt);
}

void ListCommands::saveList()
{
    const std::optional<QString> path = m_dialogs.saveFileName(listRequest(QStringLiteral("Save MP3 File List")));
    if (!path)
        return;
    m_setTitle(m3lfile::windowTitle(*path));
    // Entries may still be waiting in a feeder; counting before they are in would leave them out
    // of the saved file.
    m_entries.finishNow();
    const TrackListModel& model = m_entries.model();
    QStringList entries;
    entries.reserve(model.count());
    // The model numbers its entries from 1, so the last one is count() itself.
    for (int i = 1; i <= model.count(); ++i)
        entries.append(model.entryText(i));
    textlines::writeFileWhole(*path, m3lfile::write(entries));
}

void ListCommands::newList()
{
    m_entries.model().clear();
}
