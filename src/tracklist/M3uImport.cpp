#include "tracklist/M3uImport.h"

#include "platform/FileDialogs.h"
#include "platform/TextLines.h"
#include "tracklist/PlaylistFile.h"
#include "tracklist/TrackListModel.h"

namespace m3ulist {

bool isDirective(const QString& line)
{
    return line.startsWith(QStringLiteral("#EXT"), Qt::CaseSensitive);
}

QString entryPrefix(const QString& listPath)
{
    return playlistfile::isFullPath(listPath) ? QString() : playlistfile::folderPrefix(listPath);
}

Contents read(const QByteArray& bytes, const QString& listPath)
{
    const QString prefix = entryPrefix(listPath);
    const QStringList lines = textlines::decodeLines(bytes);
    Contents contents;
    contents.lineCount = lines.size();
    for (QString line : lines) {
        if (isDirective(line))
            continue;
        line.replace(QLatin1Char('\\'), QLatin1Char('/'));
        contents.entries.append(prefix + line);
    }
    return contents;
}

} // namespace m3ulist

M3uImport::M3uImport(TrackListModel& model, FileDialogs& dialogs, LengthReader readLength, TitleSink setTitle,
                     std::function<void()> clearTimeLeft)
    : m_model(model), m_dialogs(dialogs), m_readLength(std::move(readLength)), m_setTitle(std::move(setTitle)),
      m_clearTimeLeft(std::move(clearTimeLeft))
{
}

QString M3uImport::windowTitle(const QString& listPath)
{
    const QString shown = listPath.mid(m3ulist::entryPrefix(listPath).size());
    return QStringLiteral("Quorvane - [") + shown + QLatin1Char(']');
}

void M3uImport::importList(const std::optional<QString>& fileName)
{
    const std::optional<QString> path = givenOrChosenFile(m_dialogs, fileName,
                                                          {QStringLiteral(".M3U"), QStringLiteral("Open MP3 File List"),
                                                           QStringLiteral("WinAMP MP3 List File (*.m3u)|*.m3u|")});
    if (!path)
        return;

    // The title and the emptied list stand even when the file turns out to be unreadable.
    m_setTitle(windowTitle(*path));
    m_model.clear();
    const std::optional<QByteArray> bytes = textlines::readFile(*path);
    if (!bytes)
        return;
    const m3ulist::Contents contents = m3ulist::read(*bytes, *path);
    // Directive lines count too: a list with an information line per track reaches the limit at
    // half the tracks.
    trackloading::appendTracks(m_model, contents.entries,
                               trackloading::shortEnoughForLengths(contents.lineCount) ? m_readLength : LengthReader{});
    m_clearTimeLeft();
}
