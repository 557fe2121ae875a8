#pragma once

#include "tracklist/listfiles/ListFileContents.h"

#include <QByteArray>
#include <QString>
#include <optional>

// .pls lists of other players: an INI-style "[playlist]" section whose FileN keys name the tracks, in the order
// of N. Title, Length and the other keys say nothing the track list keeps.
namespace plsfile {

// The tracks of a list's bytes found at `listPath`, each path read as an .m3u entry line is (beside the list
// when relative, a file:// URI decoded). Keys outside "[playlist]" are ignored (before any section they count,
// as some writers leave the header out). Every line counts against the length-read limit, as in an .m3u list.
std::optional<ListFileContents> read(const QByteArray& bytes, const QString& listPath);

} // namespace plsfile
