#include "lengths/Decoder.h"

#include "files/RegularFile.h"
#include "lengths/MediaLog.h"
#include "lengths/Mpg123Decoder.h"
#include "lengths/SndfileDecoder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace media {

namespace {

std::array<unsigned char, 4> fileHead(const std::string& path)
{
    std::array<unsigned char, 4> head{};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return head;
    if (std::fread(head.data(), 1, head.size(), f) != head.size())
        head = {};
    std::fclose(f);
    return head;
}

// An ID3v2 tag or an MPEG frame sync at the very start: an MP3 file, whatever its name.
bool looksLikeMpeg(const std::array<unsigned char, 4>& head)
{
    return std::memcmp(head.data(), "ID3", 3) == 0 || (head[0] == 0xFF && (head[1] & 0xE0) == 0xE0);
}

// The containers libsndfile is given: the WAV family and the other common ones it reads. Anything else is
// not handed to it, because for unknown content it falls back to probing for MPEG audio and prints that
// probe's complaints on stderr.
bool looksLikeSndfileContainer(const std::array<unsigned char, 4>& head)
{
    static constexpr std::array<const char*, 11> kMagic{"RIFF", "RIFX", "RF64", "BW64", "riff", "FORM",
                                                        ".snd", "dns.", "fLaC", "OggS", "caff"};
    return std::any_of(kMagic.begin(), kMagic.end(),
                       [&](const char* magic) { return std::memcmp(head.data(), magic, 4) == 0; });
}

} // namespace

std::unique_ptr<Decoder> openDecoder(const std::string& path, LengthCount count)
{
    if (!isRegularFile(path)) {
        qCDebug(lcMedia, "%s: not a regular file (missing, a folder, a pipe or a device)", path.c_str());
        return nullptr;
    }
    const auto head = fileHead(path);
    if (looksLikeMpeg(head))
        return Mpg123Decoder::open(path, count);
    if (looksLikeSndfileContainer(head)) {
        if (auto decoder = SndfileDecoder::open(path))
            return decoder;
    }
    // MPEG audio may follow some junk or sit in a container libsndfile does not decode; libmpg123 looks quietly.
    return Mpg123Decoder::open(path, count);
}

} // namespace media
