// The .xspf list reader: XML lists of other players, with namespaces, nesting and percent-escaped URIs.
#include "tracklist/listfiles/XspfFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    xspffile::read(bytes, QStringLiteral("/music/lists/mix.xspf"));
    return 0;
}
