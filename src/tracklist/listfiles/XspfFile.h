#pragma once

#include "tracklist/listfiles/ListFileContents.h"

#include <QByteArray>
#include <QString>
#include <optional>

// XSPF lists of other players (XML): each <track>'s first <location>, a URI, names a track.
namespace xspffile {

// The tracks of a list's bytes found at `listPath`: a file:// URI is its path, a relative URI (percent-decoded)
// lies beside the list, and a URI of another scheme stays as it is (play passes it over). Each track counts one
// line against the length-read limit, since an XML file's lines say nothing of its size. Nothing when the bytes
// are not XML holding a track.
std::optional<ListFileContents> read(const QByteArray& bytes, const QString& listPath);

} // namespace xspffile
