// The .pls list reader: INI-style lists of other players, with sections, numbered keys and URIs.
#include "tracklist/listfiles/PlsFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    plsfile::read(bytes, QStringLiteral("/music/lists/mix.pls"));
    return 0;
}
