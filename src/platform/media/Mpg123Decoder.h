#pragma once

#include "platform/media/Decoder.h"

#include <memory>

struct mpg123_handle_struct;

namespace media {

// MP3 through libmpg123, gapless: encoder delay and padding from the LAME tag are removed.
// The length comes from the Xing/LAME tag when its byte count matches the file, else from counting the frames.
class Mpg123Decoder final : public Decoder {
public:
    // Null when the file holds no MPEG audio frames.
    static std::unique_ptr<Mpg123Decoder> open(const std::string& path);
    ~Mpg123Decoder() override;

    AudioFormat format() const override { return m_format; }
    std::int64_t lengthFrames() const override { return m_length; }
    std::size_t read(std::span<float> out) override;
    bool seek(std::int64_t frame) override;

    struct Reader;

private:
    struct HandleDeleter {
        void operator()(mpg123_handle_struct* h) const;
    };
    Mpg123Decoder() = default;

    std::unique_ptr<Reader> m_reader;
    std::unique_ptr<mpg123_handle_struct, HandleDeleter> m_handle;
    AudioFormat m_format;
    std::int64_t m_length = 0;
};

} // namespace media
