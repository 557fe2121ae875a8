/*
 * Finds the first picture in an ID3v2 tag by walking its frames in order. The file reader takes
 * the tag's size from the first 10 bytes, loads that much and hands it to the buffer parser, which
 * undoes whole-tag unsynchronisation, skips an extended header and steps from frame to frame. The
 * first picture frame decides the result: if it yields nothing, later ones are not tried.
 */
#include "tags/Id3Picture.h"

#include "files/RegularFile.h"
#include "tags/Mp3Tag.h"

#include <QFile>
#include <cstdint>

namespace id3picture {

namespace {

// Larger tags are taken for damaged ones rather than read whole.
constexpr qint64 kLargestTag = 64 * 1024 * 1024;

// The caller must have checked that `count` bytes exist at `at`; the same holds for syncsafe
// below.
std::uint32_t bigEndian(QByteArrayView b, qsizetype at, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(b[at + i]);
    return value;
}

// Four 7-bit groups; none when a high bit is set.
std::optional<std::uint32_t> syncsafe(QByteArrayView b, qsizetype at)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const auto byte = static_cast<unsigned char>(b[at + i]);
        if (byte & 0x80)
            return std::nullopt;
        // Each byte adds 7 bits, so 00 00 02 01 gives 2 * 128 + 1 = 257.
        value = (value << 7) | byte;
    }
    return value;
}

// Undoes unsynchronisation: every 0xFF 0x00 was 0xFF.
QByteArray resynchronise(QByteArrayView bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        out.append(bytes[i]);
        // Only the one zero after 0xFF is dropped: FF 00 00 becomes FF 00.
        if (static_cast<unsigned char>(bytes[i]) == 0xFF && i + 1 < bytes.size() && bytes[i + 1] == 0)
            ++i;
    }
    return out;
}

// The picture data of an APIC or PIC frame's body: past the encoding, the MIME type (or
// three-letter format), the picture type and the description.
std::optional<QByteArray> pictureData(QByteArrayView body, bool threeLetterFormat)
{
    if (body.isEmpty())
        return std::nullopt;
    const int encoding = static_cast<unsigned char>(body[0]);
    qsizetype at = 1;
    if (threeLetterFormat) {
        // This may step past the end of a short body; the bounds check in the loop below catches
        // it before any read.
        at += 3;
    } else {
        const qsizetype end = body.indexOf('\0', at);
        if (end < 0)
            return std::nullopt;
        at = end + 1;
    }
    at += 1;                                          // picture type
    const bool wide = encoding == 1 || encoding == 2; // UTF-16 text ends in two zero bytes
    // UTF-16 is searched in whole pairs, so that the zero half of one character and the zero half
    // of the next are not taken for the end of the description.
    for (;; at += wide ? 2 : 1) {
        if (at + (wide ? 1 : 0) >= body.size())
            return std::nullopt;
        if (body[at] == 0 && (!wide || body[at + 1] == 0))
            break;
    }
    at += wide ? 2 : 1;
    if (at >= body.size())
        return std::nullopt;
    return body.sliced(at).toByteArray();
}

} // namespace

std::optional<QByteArray> firstPicture(QByteArrayView bytes)
{
    const std::int64_t tagSize =
        tags::id3v2Size({reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<std::size_t>(bytes.size())});
    if (tagSize == 0)
        return std::nullopt;
    // A non-zero tag size means at least 10 bytes are there, so the header bytes can be read.
    const int version = static_cast<unsigned char>(bytes[3]);
    const int flags = static_cast<unsigned char>(bytes[5]);
    if (version < 2 || version > 4 || (version == 2 && (flags & 0x40))) // 2.2 used 0x40 for compression
        return std::nullopt;
    // The tag size counts the 10-byte header, which is cut off here, so offsets below start after
    // it. The smaller of the two sizes is used because the buffer may end before the tag does.
    QByteArray tag = bytes.sliced(10, std::min<qsizetype>(bytes.size(), tagSize) - 10).toByteArray();
    // Version 2.4 marks unsynchronisation on each frame instead.
    if ((flags & 0x80) && version < 4)
        tag = resynchronise(tag);

    qsizetype at = 0;
    if (flags & 0x40) {
        if (tag.size() < 4)
            return std::nullopt;
        // Version 2.3 leaves the size field's own 4 bytes out of the count, 2.4 includes them: a
        // stored 6 in 2.3 puts the first frame at offset 10.
        const std::optional<std::uint32_t> size = version == 4 ? syncsafe(tag, 0) : bigEndian(tag, 0, 4) + 4;
        if (!size)
            return std::nullopt;
        at = *size;
    }

    const int idLength = version == 2 ? 3 : 4;
    const int headerLength = version == 2 ? 6 : 10;
    while (at + headerLength <= tag.size() && tag[at] != 0) { // zero bytes are padding
        const QByteArrayView id = QByteArrayView(tag).sliced(at, idLength);
        std::optional<std::uint32_t> size = version == 2   ? bigEndian(tag, at + 3, 3)
                                            : version == 3 ? bigEndian(tag, at + 4, 4)
                                                           : syncsafe(tag, at + 4);
        // A frame that claims more than is left ends the search, since the next frame cannot be
        // located. The loop condition keeps the right-hand side from going negative.
        if (!size || *size > tag.size() - at - headerLength)
            return std::nullopt;
        const int format = version == 2 ? 0 : static_cast<unsigned char>(tag[at + 9]);
        QByteArrayView body = QByteArrayView(tag).sliced(at + headerLength, *size);
        at += headerLength + *size;
        if (id != (version == 2 ? QByteArrayView("PIC") : QByteArrayView("APIC")))
            continue;

        // Holds the resynchronised bytes that `body` then views, so it must outlive the call to
        // pictureData, which copies the picture out.
        QByteArray own;
        if (version == 3) {
            if (format & 0xC0) // compressed or encrypted
                return std::nullopt;
            if (format & 0x20) // group byte
                body = body.sliced(std::min<qsizetype>(1, body.size()));
        } else if (version == 4) {
            if (format & 0x0C)
                return std::nullopt;
            // The group byte comes before the data length, and both must go before the picture
            // fields are read. The minimum keeps the slice within an empty or short body.
            if (format & 0x40)
                body = body.sliced(std::min<qsizetype>(1, body.size()));
            if (format & 0x01) // data length indicator
                body = body.sliced(std::min<qsizetype>(4, body.size()));
            if ((format & 0x02) || (flags & 0x80)) {
                own = resynchronise(body);
                body = own;
            }
        }
        return pictureData(body, version == 2);
    }
    return std::nullopt;
}

std::optional<QByteArray> readFirstPicture(const QString& path)
{
    // A pipe or device named like a track would block the read.
    QFile file;
    if (!openRegularFile(file, path))
        return std::nullopt;
    const QByteArray head = file.read(10);
    const std::int64_t size =
        tags::id3v2Size({reinterpret_cast<const unsigned char*>(head.data()), static_cast<std::size_t>(head.size())});
    if (size == 0 || size > kLargestTag)
        return std::nullopt;
    // The second read continues at byte 10, where the first one stopped. A file that ends early
    // just gives a shorter buffer.
    return firstPicture(head + file.read(size - 10));
}

} // namespace id3picture
