// The MP3 tag readers: the ID3v2 size and Xing header the length reading trusts, and the title, artist and
// album the desktop's sound menu shows.
#include "FuzzFile.h"
#include "tags/Mp3Tag.h"
#include "tags/TrackTags.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const unsigned char> bytes(data, size);
    if (tags::id3v2Size(bytes) < 0)
        __builtin_trap();
    tags::xingByteCount(bytes);
    const FuzzFile file(data, size);
    if (file.isOpen())
        tags::readTrackTags(file.path());
    return 0;
}
