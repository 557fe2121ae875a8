#include "tracklist/AddTracks.h"

#include "platform/FileDialogs.h"
#include "tracklist/TrackListModel.h"

AddTracks::AddTracks(TrackListModel& model, FileDialogs& dialogs, LengthReader readLength,
                     std::function<void(const QString&)> report)
    : m_model(model), m_dialogs(dialogs), m_readLength(std::move(readLength)), m_report(std::move(report))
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
    trackloading::appendTracks(m_model, {*path}, m_readLength);
}

void AddTracks::addFiles(const QStringList& paths)
{
    trackloading::appendTracks(m_model, paths, m_readLength);
}

QString AddTracks::joinFolder(const QString& folder, const QString& fileName)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + fileName;
    return folder + QLatin1Char('/') + fileName;
}

void AddTracks::addFolderFiles(const QString& folder, const QStringList& fileNames)
{
    QStringList entries;
    entries.reserve(fileNames.size());
    qsizetype leftOut = 0;
    for (const QString& name : fileNames) {
        if (name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
            ++leftOut;
        else
            entries.append(joinFolder(folder, name));
    }
    trackloading::appendTracks(m_model, entries, m_readLength);
    if (leftOut > 0 && m_report)
        m_report(QStringLiteral("NOT ADDED, A LINE BREAK IN THE NAME: %1 FILE(S)").arg(leftOut));
}
