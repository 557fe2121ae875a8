#include "tracklist/listfiles/M3uFile.h"

#include "files/FileNames.h"
#include "files/TextLines.h"
#include "tracklist/listfiles/ListPaths.h"

namespace m3ufile {

bool isDirective(const QString& line)
{
    return line.startsWith(QStringLiteral("#EXT"), Qt::CaseSensitive);
}

bool isUtf8List(const QString& listPath)
{
    return listPath.endsWith(QStringLiteral(".m3u8"), Qt::CaseInsensitive);
}

namespace {

// The path of a file:// URI, or nothing when the text is no such URI. Percent escapes give the bytes of
// the name, kept as a list line's bytes are.
std::optional<QString> fileUriPath(const QString& text)
{
    const QString scheme = QStringLiteral("file:");
    if (!text.startsWith(scheme, Qt::CaseInsensitive))
        return std::nullopt;
    QString rest = text.mid(scheme.size());
    if (rest.startsWith(QStringLiteral("//"))) {
        const qsizetype slash = rest.indexOf(QLatin1Char('/'), 2);
        const QString host = rest.mid(2, slash < 0 ? -1 : slash - 2);
        const QString path = slash < 0 ? QString() : rest.mid(slash);
        const bool local = host.isEmpty() || host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0;
        rest = local ? path : QStringLiteral("//") + host + path;
    }
    QString path = filenames::decode(QByteArray::fromPercentEncoding(filenames::encode(rest)));
    // file:///C:/Music/a.mp3 names the drive-letter path C:/Music/a.mp3.
    if (path.size() >= 3 && path[0] == QLatin1Char('/') && path[1].isLetter() && path[2] == QLatin1Char(':'))
        path.remove(0, 1);
    return path;
}

// True when the text starts with a URI scheme of two or more characters and "://" (http://...).
// One letter before ":" is a drive.
bool hasUriScheme(const QString& text)
{
    const auto isAsciiLetter = [](QChar c) { return c.unicode() < 0x80 && c.isLetter(); };
    const auto isSchemeChar = [&](QChar c) {
        return isAsciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
               c == QLatin1Char('-') || c == QLatin1Char('.');
    };
    const qsizetype end = text.indexOf(QStringLiteral("://"));
    if (end < 2 || !isAsciiLetter(text[0]))
        return false;
    for (qsizetype i = 1; i < end; ++i)
        if (!isSchemeChar(text[i]))
            return false;
    return true;
}

} // namespace

// An .m3u line keeps its bytes, as a play-list line does: they may be the very name of a file, and a
// name written on Windows (Windows-1252) is still found when no file has them (filenames::diskPath).
QStringList textLines(const QByteArray& bytes, const QString& listPath)
{
    const bool utf8Only = isUtf8List(listPath);
    QStringList lines;
    for (const QByteArrayView line : textlines::splitLines(textlines::withoutByteOrderMark(bytes)))
        lines.append(utf8Only ? QString::fromUtf8(line) : textlines::decodeLine(line));
    return lines;
}

QString entryPath(const QString& line, const QString& listPath)
{
    if (std::optional<QString> named = listpaths::existingAsWritten(line, listPath))
        return std::move(*named);
    QString path = QString(line).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (std::optional<QString> local = fileUriPath(path))
        path = std::move(*local);
    else if (hasUriScheme(path))
        return path; // a stream: it stays an entry, which play skips
    return listpaths::resolved(path, listPath);
}

std::optional<ListFileContents> read(const QByteArray& bytes, const QString& listPath)
{
    const QStringList lines = textLines(bytes, listPath);
    ListFileContents contents;
    contents.countedLines = lines.size();
    for (const QString& line : lines)
        if (!isDirective(line))
            contents.entries.append(entryPath(line, listPath));
    return contents;
}

QString windowTitle(const QString& listPath)
{
    const QString shown = listpaths::isFullPath(listPath) ? listPath : listpaths::fileNamePart(listPath);
    return QStringLiteral("Quorvane - [") + shown + QLatin1Char(']');
}

} // namespace m3ufile
