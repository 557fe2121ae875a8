/*
 * Passes a picked file, a list of paths or a folder's names on to the entry appender, always with
 * the same length reader, and never touches the track list itself.
 */
#include "tracklist/AddTracks.h"

#include "platform/FileDialogs.h"

#include <algorithm>

AddTracks::AddTracks(EntryAppender& entries, FileDialogs& dialogs, LengthReader readLength,
                     std::function<void(const QString&)> report)
    : m_entries(entries), m_dialogs(dialogs), m_readLength(std::move(readLength)), m_report(std::move(report))
{
}

void AddTracks::addFile(const std::optional<QString>& fileName)
{
    const std::optional<QString> path =
        givenOrChosenFile(m_dialogs, fileName,
                          {QStringLiteral(".MP3"), QStringLiteral("Add MP3 File To List"),
                           QStringLiteral("Wave File(*.wav)|*.wav|MPEG Layer 3 (*.mp3)|*.mp3|")});
    if (!path)
        return;
    m_entries.append({*path}, m_readLength);
}

void AddTracks::addFiles(const QStringList& paths)
{
    m_entries.append(paths, m_readLength);
}

QString AddTracks::joinFolder(const QString& folder, const QString& fileName)
{
    // "/" and "a.mp3" give "/a.mp3", while "/music" and "a.mp3" give "/music/a.mp3".
    if (folder.endsWith(QLatin1Char('/')))
        return folder + fileName;
    return folder + QLatin1Char('/') + fileName;
}

void AddTracks::addFolderFiles(const QString& folder, const QStringList& fileNames)
{
    // A name with a line break would split its entry in a saved list. Counting is cheap; a filtered
    // copy is made only when there is something to leave out.
    const auto hasLineBreak = [](const QString& name) {
        return name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r'));
    };
    const qsizetype leftOut = std::count_if(fileNames.cbegin(), fileNames.cend(), hasLineBreak);
    // This copy shares its data with the caller's list until removeIf changes it, so a folder with
    // nothing to leave out costs no second list.
    QStringList names = fileNames;
    if (leftOut > 0)
        names.removeIf(hasLineBreak);
    m_entries.appendInFolder(folder, names, m_readLength);
    // The report is empty by default and calling an empty std::function throws, so it is tested
    // first.
    if (leftOut > 0 && m_report)
        m_report(QStringLiteral("NOT ADDED, A LINE BREAK IN THE NAME: %1 FILE(S)").arg(leftOut));
}
