/*
 * Walks the XML token by token and keeps a depth count, so that a location counts when it sits
 * directly inside the open track. Its text goes through locationLine, which undoes the percent
 * escapes of a relative URI, and then through the .m3u path rules.
 */
#include "tracklist/listfiles/XspfFile.h"

#include "files/FileNames.h"
#include "tracklist/listfiles/M3uFile.h"

#include <QXmlStreamReader>

namespace xspffile {

namespace {

// A location as an .m3u entry line: a relative URI's percent escapes are the bytes of the name.
QString locationLine(const QString& location)
{
    const qsizetype colon = location.indexOf(QLatin1Char(':'));
    const qsizetype slash = location.indexOf(QLatin1Char('/'));
    // "C:/a.mp3" has its colon at 1, a drive, and "a/b:c.mp3" has it after a slash, so neither has
    // a scheme. A location with one is returned still escaped, because entryPath decodes file URIs
    // itself and a second decoding would turn "%2541" into "A".
    const bool hasScheme = colon > 1 && (slash < 0 || colon < slash);
    if (hasScheme)
        return location;
    return filenames::decode(QByteArray::fromPercentEncoding(filenames::encode(location)));
}

} // namespace

std::optional<ListFileContents> read(const QByteArray& bytes, const QString& listPath)
{
    QXmlStreamReader xml(bytes);
    ListFileContents contents;
    int trackDepth = -1; // the depth of the open <track>, if any
    bool located = false;
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (xml.name() == QLatin1String("track") && trackDepth < 0) {
                trackDepth = depth;
                located = false;
            } else if (xml.name() == QLatin1String("location") && trackDepth == depth - 1 && !located) {
                const QString location = xml.readElementText().trimmed();
                --depth; // readElementText consumed the end element
                if (!location.isEmpty()) {
                    contents.entries.append(m3ufile::entryPath(locationLine(location), listPath));
                    located = true;
                }
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // Compared before depth drops, while it is still the depth of the element being
            // closed.
            if (depth == trackDepth)
                trackDepth = -1;
            --depth;
        }
    }
    // An error after some tracks keeps those read before it.
    if (contents.entries.isEmpty() && xml.hasError())
        return std::nullopt;
    contents.countedLines = contents.entries.size();
    return contents;
}

} // namespace xspffile
