#include "lengths/Mpg123Decoder.h"

#include "lengths/MediaLog.h"
#include "lengths/MpegFrameWalk.h"
#include "tags/Mp3Tag.h"

#include <mpg123.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace media {

// The file behind libmpg123's reader callbacks. libmpg123 asks for a frame header and then its body, two small
// reads per frame; served from one large buffer filled by pread(), a frame scan costs a few large system calls and
// one copy per byte, without stdio's per-call locking. Not memory-mapped: a file cut short while it plays must
// read as ended, not fault.
struct Mpg123Decoder::Reader {
    static constexpr std::size_t kBufferBytes = 256 * 1024;
    int fd = -1;
    std::int64_t size = 0;
    std::int64_t position = 0; // where libmpg123 reads next
    std::vector<unsigned char> buffer;
    std::int64_t bufferStart = 0; // file offset of buffer[0]
    std::size_t bufferFill = 0;

    ~Reader()
    {
        if (fd >= 0)
            ::close(fd);
    }

    static std::unique_ptr<Reader> open(const std::string& path)
    {
        auto reader = std::make_unique<Reader>();
        // Non-blocking and checked once open: a pipe put in the file's place is refused, not waited on.
        reader->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (reader->fd < 0)
            return nullptr;
        struct stat st {};
        if (fstat(reader->fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)
            return nullptr;
        reader->size = st.st_size;
        reader->buffer.resize(kBufferBytes);
        posix_fadvise(reader->fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        return reader;
    }

    std::size_t readAt(std::int64_t offset, std::span<unsigned char> out)
    {
        std::size_t done = 0;
        while (done < out.size()) {
            const ssize_t got = ::pread(fd, out.data() + done, out.size() - done, offset + static_cast<off_t>(done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

    mpg123_ssize_t readNext(unsigned char* out, std::size_t count)
    {
        std::size_t done = 0;
        while (done < count) {
            const std::int64_t inBuffer = position - bufferStart;
            if (inBuffer >= 0 && inBuffer < static_cast<std::int64_t>(bufferFill)) {
                const std::size_t n = std::min(count - done, bufferFill - static_cast<std::size_t>(inBuffer));
                std::memcpy(out + done, buffer.data() + inBuffer, n);
                done += n;
                position += static_cast<std::int64_t>(n);
                continue;
            }
            // Large requests (libmpg123 rarely makes them) go straight to the caller's memory.
            if (count - done >= buffer.size()) {
                const std::size_t n = readAt(position, std::span(out + done, count - done));
                position += static_cast<std::int64_t>(n);
                return static_cast<mpg123_ssize_t>(done + n);
            }
            bufferStart = position;
            bufferFill = readAt(position, buffer);
            if (bufferFill == 0)
                break;
        }
        return static_cast<mpg123_ssize_t>(done);
    }

    static mpg123_ssize_t read(void* self, void* buf, std::size_t count)
    {
        return static_cast<Reader*>(self)->readNext(static_cast<unsigned char*>(buf), count);
    }

    static off_t seek(void* self, off_t offset, int whence)
    {
        auto* r = static_cast<Reader*>(self);
        std::int64_t target = offset;
        if (whence == SEEK_CUR)
            target += r->position;
        else if (whence == SEEK_END)
            target += r->size;
        else if (whence != SEEK_SET)
            return -1;
        if (target < 0)
            return -1;
        r->position = target;
        return static_cast<off_t>(target);
    }
};

namespace {

// Byte count of the audio as a Xing/LAME header would give it, and what that header says.
struct TagCheck {
    std::optional<std::int64_t> tagged;
    std::int64_t audioStart = 0;
    std::int64_t audioEnd = 0;
    std::int64_t actual = 0;
};

TagCheck checkTag(Mpg123Decoder::Reader& reader)
{
    std::array<unsigned char, 10> id3{};
    const std::size_t got = reader.readAt(0, id3);
    std::int64_t start = tags::id3v2Size(std::span(id3.data(), got));
    std::array<unsigned char, 4096> head{};
    std::size_t n = reader.readAt(start, head);
    std::size_t skip = 0;
    while (skip < n && head[skip] == 0) // tag padding written after the tag's declared size
        ++skip;
    TagCheck check;
    check.tagged = tags::xingByteCount(std::span(head.data() + skip, n - skip));
    std::int64_t end = reader.size;
    std::array<unsigned char, 3> tail{};
    if (end >= 128 && reader.readAt(end - 128, tail) == 3 && tail == std::array<unsigned char, 3>{'T', 'A', 'G'})
        end -= 128; // ID3v1
    check.audioStart = start + static_cast<std::int64_t>(skip);
    check.audioEnd = end;
    check.actual = end - check.audioStart;
    return check;
}

} // namespace

void Mpg123Decoder::HandleDeleter::operator()(mpg123_handle_struct* h) const
{
    mpg123_close(h);
    mpg123_delete(h);
}

Mpg123Decoder::~Mpg123Decoder()
{
    m_cancelCount = true;
    if (m_count.valid())
        m_count.wait(); // it reads through the reader
    m_handle.reset(); // before the reader it reads from
    m_reader.reset();
}

bool Mpg123Decoder::takeCount(const std::optional<PlainMpegStream>& plain) const
{
    mpg123_handle* mh = m_handle.get();
    // The offsets found on the way spare a seek from reading every frame before its target, as the scan's would.
    if (plain && !plain->frameOffsets.empty()) {
        std::vector<off_t> offsets(plain->frameOffsets.begin(), plain->frameOffsets.end());
        if (mpg123_set_index(mh, offsets.data(), static_cast<off_t>(plain->step), offsets.size()) != MPG123_OK)
            return false;
    }
    // libmpg123's scan goes back to where it was reading, so it may run once play has begun.
    if (!plain && mpg123_scan(mh) != MPG123_OK)
        return false;
    m_length = plain ? plain->samples : mpg123_length(mh);
    return m_length > 0;
}

void Mpg123Decoder::settleCount() const
{
    if (!m_count.valid())
        return;
    // A file that began to play keeps playing; one that cannot be counted shows no length (the end comes when
    // its frames do).
    if (!takeCount(m_count.get()))
        m_length = 0;
}

std::int64_t Mpg123Decoder::lengthFrames() const
{
    settleCount();
    return m_length;
}

std::unique_ptr<Mpg123Decoder> Mpg123Decoder::open(const std::string& path, LengthCount count)
{
    auto reader = Reader::open(path);
    if (!reader) {
        qCDebug(lcMedia, "MP3 %s: cannot be read: %s", path.c_str(), std::strerror(errno));
        return nullptr;
    }
    const TagCheck tag = checkTag(*reader);

    int err = MPG123_OK;
    std::unique_ptr<Mpg123Decoder> d(new Mpg123Decoder);
    d->m_handle.reset(mpg123_new(nullptr, &err));
    mpg123_handle* mh = d->m_handle.get();
    if (!mh) {
        qCDebug(lcMedia, "MP3 %s: %s", path.c_str(), mpg123_plain_strerror(err));
        return nullptr;
    }
    const auto refuse = [&](const char* step) {
        qCDebug(lcMedia, "MP3 %s: %s: %s", path.c_str(), step, mpg123_strerror(mh));
        return nullptr;
    };
    mpg123_param(mh, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET | MPG123_SKIP_ID3V2, 0.0);
    mpg123_format_none(mh);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_replace_reader_handle(mh, &Reader::read, &Reader::seek, nullptr) != MPG123_OK)
        return refuse("reader");
    d->m_reader = std::move(reader);
    if (mpg123_open_handle(mh, d->m_reader.get()) != MPG123_OK)
        return refuse("open");
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK || encoding != MPG123_ENC_FLOAT_32)
        return refuse("no MPEG audio frames");
    d->m_format = {static_cast<int>(rate), channels};

    // A tag is trusted only when the file still holds the bytes it describes (not truncated or appended to);
    // without one, the size-based guess can be far off for VBR, so every frame is counted. A plain stream is
    // counted by its headers alone, which costs little more than reading the file; libmpg123's scan, which
    // copies every frame out of the reader, counts the rest by its own rules.
    const bool tagMatches = tag.tagged && *tag.tagged == tag.actual;
    if (!tag.tagged) {
        Reader& r = *d->m_reader;
        const std::atomic<bool>& cancel = d->m_cancelCount;
        auto walk = [&r, &cancel, start = tag.audioStart, end = tag.audioEnd] {
            return walkPlainMpegStream(
                [&r, &cancel](std::int64_t at, std::span<unsigned char> out) {
                    return cancel ? std::size_t{0} : r.readAt(at, out);
                },
                start, end);
        };
        if (count == LengthCount::WhileReading) {
            d->m_count = std::async(std::launch::async, walk);
            return d;
        }
        if (!d->takeCount(walk()))
            return refuse("frame count");
        return d;
    }
    if (!tagMatches && !d->takeCount(std::nullopt))
        return refuse("frame count");
    if (tagMatches)
        d->m_length = mpg123_length(mh);
    if (d->m_length <= 0)
        return refuse("no length");
    return d;
}

std::size_t Mpg123Decoder::read(std::span<float> out)
{
    if (m_count.valid() && m_count.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        settleCount();
    const std::size_t frameBytes = sizeof(float) * m_format.channels;
    const std::size_t wanted = out.size() / m_format.channels * frameBytes;
    std::size_t total = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    while (total < wanted) {
        std::size_t done = 0;
        const int ret = mpg123_read(m_handle.get(), bytes + total, wanted - total, &done);
        total += done;
        if (ret == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(m_handle.get(), &rate, &channels, &encoding);
            if (AudioFormat{static_cast<int>(rate), channels} != m_format)
                break; // a stream that changes format midway ends where it changes
            continue;
        }
        if (ret != MPG123_OK)
            break;
        if (done == 0)
            break;
    }
    return total / frameBytes;
}

bool Mpg123Decoder::seek(std::int64_t frame)
{
    settleCount(); // its index makes the seek quick, its length bounds it
    return mpg123_seek(m_handle.get(), static_cast<off_t>(std::clamp<std::int64_t>(frame, 0, m_length)), SEEK_SET) >= 0;
}

} // namespace media
