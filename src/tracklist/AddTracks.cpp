#include "tracklist/AddTracks.h"

#include "platform/FileDialogs.h"
#include "tracklist/TrackListModel.h"

AddTracks::AddTracks(TrackListModel& model, FileDialogs& dialogs, LengthReader readLength)
    : m_model(model), m_dialogs(dialogs), m_readLength(std::move(readLength))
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
    for (const QString& name : fileNames)
        entries.append(joinFolder(folder, name));
    trackloading::appendTracks(m_model, entries, m_readLength);
}
