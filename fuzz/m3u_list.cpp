// The .m3u and .m3u8 list reader: other players' lists, with their byte-order marks, URIs and line ends.
#include "tracklist/listfiles/M3uFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    m3ufile::read(bytes, QStringLiteral("/music/lists/mix.m3u"));
    m3ufile::read(bytes, QStringLiteral("/music/lists/mix.m3u8"));
    return 0;
}
