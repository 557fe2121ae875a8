#pragma once

#include "tracklist/listfiles/ListFileContents.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The lists other players write: .m3u and .m3u8, .pls and .xspf, told apart by their ending in any letter case.
namespace otherplayerlist {

using Reader = std::optional<ListFileContents> (*)(const QByteArray& bytes, const QString& listPath);

bool isOne(const QString& name);
// The reader for the list's ending; the .m3u reader for any other name.
Reader readerFor(const QString& listPath);

} // namespace otherplayerlist
