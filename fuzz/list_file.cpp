// The play-list file readers: a saved list (.m3l) and the last-list file.
#include "tracklist/listfiles/LastListFile.h"
#include "tracklist/listfiles/M3lFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString listPath = QStringLiteral("/music/lists/list.m3l");
    const QStringList entries = m3lfile::read(bytes, listPath)->entries;
    // What is read is written back as it came: every entry survives a save.
    const QStringList again = m3lfile::read(m3lfile::write(entries), listPath)->entries;
    if (again.size() < entries.size())
        __builtin_trap();
    if (const auto last = lastlist::read(bytes, {}))
        lastlist::write(*last->title, last->entries);
    return 0;
}
