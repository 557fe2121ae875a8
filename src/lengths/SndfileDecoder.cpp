/*
 * Decodes a sound file through one libsndfile handle; open() refuses unusable files and fixes the
 * channel count and length that read() and seek() depend on.
 */
#include "lengths/SndfileDecoder.h"

#include "lengths/MediaLog.h"

#include <sndfile.h>

#include <algorithm>
#include <sys/stat.h>

namespace media {

void SndfileDecoder::FileCloser::operator()(sf_private_tag* f) const
{
    sf_close(f);
}

SndfileDecoder::~SndfileDecoder() = default;

std::unique_ptr<SndfileDecoder> SndfileDecoder::open(const std::string& path)
{
    struct stat st {};
    // Tested before sf_open, because opening a pipe for reading can block.
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)
        return nullptr;
    // In read mode sf_open expects the format field to be zero.
    SF_INFO info{};
    std::unique_ptr<SndfileDecoder> d(new SndfileDecoder);
    d->m_file.reset(sf_open(path.c_str(), SFM_READ, &info));
    if (!d->m_file) {
        // With no handle to ask, a null argument gets the error of the failed open.
        qCDebug(lcMedia, "sound file %s: %s", path.c_str(), sf_strerror(nullptr));
        return nullptr;
    }
    if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG)
        return nullptr; // MP3 goes to libmpg123 for gapless lengths
    if (info.frames <= 0 || info.samplerate <= 0 || info.channels <= 0 || info.channels > 8) {
        qCDebug(lcMedia, "sound file %s: %lld frames, %d Hz, %d channels: nothing to play", path.c_str(),
                static_cast<long long>(info.frames), info.samplerate, info.channels);
        return nullptr;
    }
    d->m_format = {info.samplerate, info.channels};
    d->m_length = info.frames;
    return d;
}

std::size_t SndfileDecoder::read(std::span<float> out)
{
    // Asks for whole frames only: 1025 floats in stereo make 512 frames, and the odd float stays
    // unwritten.
    const sf_count_t got = sf_readf_float(m_file.get(), out.data(), out.size() / m_format.channels);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

bool SndfileDecoder::seek(std::int64_t frame)
{
    // m_length itself is allowed: it is the end, where the next read() gives 0.
    return sf_seek(m_file.get(), std::clamp<std::int64_t>(frame, 0, m_length), SEEK_SET) >= 0;
}

} // namespace media
