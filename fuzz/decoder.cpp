// Opening and decoding a file from bytes through our decoders (MP3 by libmpg123, the rest by libsndfile),
// and the length the Length column would show: a length is believable or absent.
#include "FuzzFile.h"
#include "files/FileNames.h"
#include "lengths/Decoder.h"
#include "lengths/TrackLength.h"

#include <array>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzFile file(data, size);
    if (!file.isOpen())
        return 0;
    const double seconds = readTrackSeconds(file.path());
    if (seconds < 0.0 || seconds > static_cast<double>(size))
        __builtin_trap();
    auto decoder = media::openDecoder(filenames::diskPath(file.path()).toStdString());
    if (!decoder)
        return 0;
    // A bounded decode: enough to walk every frame of a small input, not to play a forged hour of silence.
    std::array<float, 4096> out{};
    const std::size_t channels = decoder->format().channels > 0 ? decoder->format().channels : 1;
    const std::span<float> block(out.data(), out.size() / channels * channels);
    for (int i = 0; i < 256 && decoder->read(block) > 0; ++i) {
    }
    decoder->seek(decoder->lengthFrames() / 2);
    decoder->read(block);
    return 0;
}
