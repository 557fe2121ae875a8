/*
 * Sorts other players' lists by the end of their names: isOne says whether a name is such a list,
 * and readerFor picks the function that parses it.
 */
#include "tracklist/listfiles/OtherPlayerList.h"

#include "tracklist/listfiles/M3uFile.h"
#include "tracklist/listfiles/PlsFile.h"
#include "tracklist/listfiles/XspfFile.h"

namespace otherplayerlist {

namespace {

bool endsWith(const QString& name, QLatin1String ending)
{
    return name.endsWith(ending, Qt::CaseInsensitive);
}

} // namespace

bool isOne(const QString& name)
{
    // The first two endings carry no dot, so a name like "mixm3u" passes as well.
    return endsWith(name, QLatin1String("m3u")) || endsWith(name, QLatin1String("3u8")) ||
           endsWith(name, QLatin1String(".pls")) || endsWith(name, QLatin1String(".xspf"));
}

Reader readerFor(const QString& listPath)
{
    if (endsWith(listPath, QLatin1String(".pls")))
        return &plsfile::read;
    if (endsWith(listPath, QLatin1String(".xspf")))
        return &xspffile::read;
    return &m3ufile::read;
}

} // namespace otherplayerlist
