#include "tracklist/M3uImport.h"

#include "platform/FileDialogs.h"
#include "platform/TextLines.h"
#include "tracklist/PlaylistFile.h"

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

std::optional<ListFileContents> readListFile(const QByteArray& bytes, const QString& listPath)
{
    Contents contents = read(bytes, listPath);
    return ListFileContents{std::move(contents.entries), contents.lineCount, std::nullopt};
}

} // namespace m3ulist

M3uImport::M3uImport(TrackListModel& model, FileDialogs& dialogs, LengthReader readLength, TitleSink setTitle,
                     std::function<void()> clearTimeLeft)
    : m_dialogs(dialogs), m_loader(model, std::move(readLength), std::move(setTitle)),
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

    if (m_loader.load({.path = *path, .read = &m3ulist::readListFile, .title = windowTitle(*path)}))
        m_clearTimeLeft();
}
