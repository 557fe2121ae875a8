#pragma once

#include "lengths/Decoder.h"

#include <memory>

struct sf_private_tag;

namespace media {

// WAV and every other container libsndfile reads (except MPEG streams, which Mpg123Decoder handles gaplessly).
class SndfileDecoder final : public Decoder {
public:
    // Null when libsndfile does not recognise the content, or it is an MPEG stream or holds no frames.
    static std::unique_ptr<SndfileDecoder> open(const std::string& path);
    ~SndfileDecoder() override;

    AudioFormat format() const override { return m_format; }
    std::int64_t lengthFrames() const override { return m_length; }
    std::size_t read(std::span<float> out) override;
    bool seek(std::int64_t frame) override;

private:
    struct FileCloser {
        void operator()(sf_private_tag* f) const;
    };
    SndfileDecoder() = default;

    std::unique_ptr<sf_private_tag, FileCloser> m_file;
    AudioFormat m_format;
    std::int64_t m_length = 0;
};

} // namespace media
