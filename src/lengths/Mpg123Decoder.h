#pragma once

#include "lengths/Decoder.h"
#include "lengths/MpegFrameWalk.h"

#include <atomic>
#include <future>
#include <memory>
#include <optional>

struct mpg123_handle_struct;

namespace media {

// MP3 through libmpg123, gapless: encoder delay and padding from the LAME tag are removed.
// The length comes from the Xing/LAME tag when its byte count matches the file, else from counting the frames:
// before open() returns, or (LengthCount::WhileReading) on a thread of its own that reads the file by pread()
// beside the decoder's own reads; its result is taken on the reading thread at the first read() that finds it
// done, or by the first lengthFrames() or seek(), which wait for it.
class Mpg123Decoder final : public Decoder {
public:
    // Null when the file holds no MPEG audio frames.
    static std::unique_ptr<Mpg123Decoder> open(const std::string& path, LengthCount count = LengthCount::First);
    ~Mpg123Decoder() override;

    AudioFormat format() const override { return m_format; }
    std::int64_t lengthFrames() const override;
    std::size_t read(std::span<float> out) override;
    bool seek(std::int64_t frame) override;

    struct Reader;

private:
    struct HandleDeleter {
        void operator()(mpg123_handle_struct* h) const;
    };
    Mpg123Decoder() = default;
    // Hands the count's seek index to libmpg123, or has libmpg123 count a stream the walk could not; false when no
    // length comes of either.
    bool takeCount(const std::optional<PlainMpegStream>& plain) const;
    // Waits for a count still running and takes its result.
    void settleCount() const;

    std::unique_ptr<Reader> m_reader;
    std::unique_ptr<mpg123_handle_struct, HandleDeleter> m_handle;
    AudioFormat m_format;
    mutable std::int64_t m_length = 0;
    // The count running beside the reads; ended early (and waited for) when the decoder goes.
    mutable std::future<std::optional<PlainMpegStream>> m_count;
    std::atomic<bool> m_cancelCount{false};
};

} // namespace media
