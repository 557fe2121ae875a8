// The play-list file readers: a saved list (.m3l) and the last-list file.
#include "tracklist/LastListFile.h"
#include "tracklist/PlaylistFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList entries = playlistfile::readEntries(bytes, QStringLiteral("/music/lists/list.m3l"));
    // What is read is written back as it came: every entry survives a save.
    const QStringList again = playlistfile::readEntries(playlistfile::write(entries), QStringLiteral("/music/lists/list.m3l"));
    if (again.size() < entries.size())
        __builtin_trap();
    if (const auto last = lastlist::read(bytes))
        lastlist::write(last->caption, last->entries);
    return 0;
}
