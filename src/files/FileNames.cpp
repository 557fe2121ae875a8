/*
 * Converts file names between disk bytes and text without loss, and settles which bytes a path
 * stands for. decode splits bytes with sequenceAt and escapes what is not valid UTF-8; encode goes
 * back through walk, which tells escapes from real characters. diskPath builds on encode and may
 * ask the disk, and foundName, namesFile and fileUri rest on its answer.
 */
#include "files/FileNames.h"

#include "files/Windows1252.h"

#include <QUrl>

#include <algorithm>

#include <sys/stat.h>

namespace filenames {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;
constexpr char32_t kReplacement = 0xFFFD;

// ASCII bytes are always valid UTF-8, so only 0x80 to 0xFF are ever escaped: byte 0xE9 becomes
// U+DCE9.
bool isEscape(char16_t unit)
{
    return unit >= 0xDC80 && unit <= 0xDCFF;
}

// The length of the valid UTF-8 sequence at the start of `bytes`, with its code point; 0 when none starts there.
int sequenceAt(QByteArrayView bytes, char32_t& codePoint)
{
    // The caller must pass at least one byte, as the lead is read unchecked.
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    int length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        // The smallest code point that needs this length. C0 AF yields 0x2F, below 0x80, and is
        // refused; encoding it again would give the single byte 2F.
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // Anything else has a shorter form or is no character: taking it would give other bytes back.
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

void appendUtf8(QByteArray& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Calls `unit` for each code point of the text and `escape` for each escaped byte; a surrogate pair is one code
// point, any other unpaired surrogate is U+FFFD.
template <typename Unit, typename Escape> void walk(QStringView text, Unit unit, Escape escape)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        // Pairs must be tested before escapes, since the low half of a real character can lie in
        // the escape range: U+1F480 is D83D DC80, and its second unit would otherwise come out as
        // the byte 0x80.
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(text[i + 1].unicode())) {
            unit(QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            ++i;
        } else if (isEscape(c)) {
            escape(static_cast<unsigned char>(c - kEscapeBase));
        } else {
            unit(QChar::isSurrogate(c) ? kReplacement : char32_t(c));
        }
    }
}

// stat follows links, so a link whose target is gone counts as absent.
bool exists(const QByteArray& path)
{
    struct stat info {};
    return ::stat(path.constData(), &info) == 0;
}

} // namespace

QString decode(QByteArrayView bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(bytes);
    QString text;
    text.reserve(bytes.size());
    while (!bytes.isEmpty()) {
        char32_t codePoint = 0;
        const int length = sequenceAt(bytes, codePoint);
        if (length == 0) {
            // Only one byte is consumed, so reading resumes at the very next one: in "caf\xE9.jpg"
            // E9 opens a three-byte sequence that "." breaks, and "." is then read as itself.
            text += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[0])));
            bytes = bytes.sliced(1);
            continue;
        }
        if (codePoint < 0x10000) {
            text += QChar(char16_t(codePoint));
        } else {
            text += QChar(QChar::highSurrogate(codePoint));
            text += QChar(QChar::lowSurrogate(codePoint));
        }
        bytes = bytes.sliced(length);
    }
    return text;
}

QByteArray encode(QStringView name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    walk(
        name, [&](char32_t c) { appendUtf8(bytes, c); }, [&](unsigned char byte) { bytes += static_cast<char>(byte); });
    return bytes;
}

bool holdsEscapedBytes(QStringView name)
{
    bool found = false;
    walk(
        name, [](char32_t) {}, [&](unsigned char) { found = true; });
    return found;
}

QString displayed(QString name)
{
    const qsizetype size = name.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = name[i].unicode();
        // A valid pair is stepped over whole; other replacements are one unit for one, so size
        // stays right.
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(name[i + 1].unicode()))
            ++i;
        else if (QChar::isSurrogate(c) || c == 0)
            name[i] = QChar(char16_t(kReplacement));
    }
    return name;
}

QByteArray diskPath(const QString& path)
{
    if (path.contains(QChar(0)))
        return {};
    QByteArray own = encode(path);
    // The path's own bytes win whenever they name something, so the second reading can't hide an
    // existing file.
    if (!holdsEscapedBytes(path) || exists(own))
        return own;
    QByteArray read;
    read.reserve(own.size() * 2);
    // Escape U+DCE9 is read as "é" and written as C3 A9, while ordinary characters are encoded as
    // before.
    walk(
        path, [&](char32_t c) { appendUtf8(read, c); },
        [&](unsigned char byte) { appendUtf8(read, windows1252::character(byte).unicode()); });
    // When neither reading exists, the path keeps its own bytes.
    return exists(read) ? read : own;
}

QString foundName(const QString& path)
{
    if (!holdsEscapedBytes(path))
        return path;
    const QByteArray bytes = diskPath(path);
    // Equal bytes mean diskPath kept the path's own name, so only the other reading needs
    // decoding.
    return bytes == encode(path) ? path : decode(bytes);
}

QString shownName(const QString& path)
{
    return displayed(foundName(path));
}

bool namesFile(const QString& path)
{
    const QByteArray bytes = diskPath(path);
    return !bytes.isEmpty() && exists(bytes);
}

QByteArray fileUri(const QString& path)
{
    return QByteArrayLiteral("file://") + diskPath(path).toPercentEncoding("!$&'()*+,;=:@/");
}

QString localPath(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    // The path is taken still encoded so that its escapes become raw bytes for decode: %E9 alone
    // ends up as U+DCE9 and keeps its value.
    const QString path = decode(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    const QString host = url.host();
    return host.isEmpty() || path.isEmpty() ? path : QStringLiteral("//") + host + path;
}

} // namespace filenames
