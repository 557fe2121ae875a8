// The MP3 tag readers: the ID3v2 size and Xing header the length reading trusts, and the title, artist and
// album the desktop's sound menu shows.
#include "FuzzFile.h"
#include "platform/media/Mp3Tag.h"
#include "platform/mpris/MprisTags.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const unsigned char> bytes(data, size);
    if (media::id3v2Size(bytes) < 0)
        __builtin_trap();
    media::xingByteCount(bytes);
    const FuzzFile file(data, size);
    if (file.isOpen())
        mpris::readTrackTags(file.path());
    return 0;
}
