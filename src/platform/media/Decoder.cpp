#include "platform/media/Decoder.h"

#include "platform/media/Mpg123Decoder.h"
#include "platform/media/SndfileDecoder.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace media {

namespace {
// An ID3v2 tag or an MPEG frame sync at the very start: an MP3 file, whatever its name.
bool looksLikeMpeg(const std::string& path)
{
    std::array<unsigned char, 3> head{};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    const std::size_t n = std::fread(head.data(), 1, head.size(), f);
    std::fclose(f);
    if (n < 3)
        return false;
    return std::memcmp(head.data(), "ID3", 3) == 0 || (head[0] == 0xFF && (head[1] & 0xE0) == 0xE0);
}
} // namespace

std::unique_ptr<Decoder> openDecoder(const std::string& path)
{
    if (looksLikeMpeg(path))
        return Mpg123Decoder::open(path);
    // libsndfile knows its containers by their headers; anything else may be MPEG after some junk.
    if (auto other = SndfileDecoder::open(path))
        return other;
    return Mpg123Decoder::open(path);
}

} // namespace media
