/*
 * Maps Windows-1252 bytes to UTF-16, with decode() calling character() for each byte; no byte is
 * refused, so there is no failure to report.
 */
#include "files/Windows1252.h"

#include <array>

namespace windows1252 {

namespace {

// Code points for bytes 0x80-0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QChar character(unsigned char byte)
{
    // Byte 0x80 takes entry 0, U+20AC; 0xE9 is past the table and stays U+00E9.
    return (byte >= 0x80 && byte < 0xA0) ? QChar(kHigh[byte - 0x80]) : QChar(byte);
}

QString decode(QByteArrayView bytes)
{
    // Skipping the fill is sound only while the loop writes exactly one character per byte.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes)
        *out++ = character(static_cast<unsigned char>(c));
    return text;
}

} // namespace windows1252
