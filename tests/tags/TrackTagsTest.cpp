// Tags read from MP3 files whose ID3 tags are written byte by byte around a fixture's audio, so that each text
// encoding and each fallback is known.
#include "tags/TrackTags.h"

#include "files/TextLines.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using tags::TrackTags;

// Packs n into four bytes of seven bits each, high byte first, so that no size byte has its top
// bit set. For 300 the last byte is 300 & 127 = 44, then 300 >> 7 = 2 goes before it: 00 00 02 2c.
QByteArray syncsafe(quint32 n)
{
    QByteArray b(4, '\0');
    for (int i = 3; i >= 0; --i, n >>= 7)
        b[i] = static_cast<char>(n & 0x7f);
    return b;
}

// A text frame: ID, size, flags, then the encoding byte (0 Latin-1, 1 UTF-16 with BOM, 3 UTF-8) and the text.
QByteArray textFrame(int version, const char* id, char encoding, const QByteArray& text)
{
    // The encoding byte belongs to the body, so the frame size counts it as well as the text.
    const QByteArray body = encoding + text;
    QByteArray size(4, '\0');
    if (version == 4)
        size = syncsafe(static_cast<quint32>(body.size()));
    else
        qToBigEndian(static_cast<quint32>(body.size()), size.data());
    // The size leaves out the ten header bytes. ID3v2.4 wants it syncsafe and ID3v2.3 as a plain
    // big-endian number; the two forms agree below 128.
    return QByteArray(id) + size + QByteArray(2, '\0') + body;
}

QByteArray id3v2(int version, const QByteArray& frames)
{
    // Unlike the frame sizes, the tag size is syncsafe in both versions. It covers the frames but
    // not this ten-byte header.
    return QByteArray("ID3") + char(version) + char(0) + char(0) + syncsafe(static_cast<quint32>(frames.size())) +
           frames;
}

QByteArray utf16(const QString& text)
{
    QByteArray bytes("\xff\xfe", 2); // little-endian BOM
    // Two bytes per code unit, copied in the machine's own order, so the BOM above holds on a
    // little-endian host.
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}

QByteArray field(const QByteArray& text, int width, char pad)
{
    // Longer text is cut to the width; the min keeps the pad count from going negative. "Band" in
    // 30 bytes gets 26 pads.
    return text.left(width) + QByteArray(width - std::min<int>(width, text.size()), pad);
}

// The 128 bytes at the end: title, artist and album of 30 bytes each, then year, comment and genre.
QByteArray id3v1(const QByteArray& title, const QByteArray& artist, const QByteArray& album, char pad = '\0')
{
    // 3 + 90 + 4 + 30 + 1 = 128 bytes; genre 255 means none set.
    return QByteArray("TAG") + field(title, 30, pad) + field(artist, 30, pad) + field(album, 30, pad) +
           QByteArray(4, '0') + QByteArray(30, '\0') + char(255);
}

QByteArray fixture(const char* name)
{
    const auto bytes = textlines::readFile(QStringLiteral(QUORVANE_FIXTURES "/") + name);
    // ASSERT_TRUE can't be used in a function that returns a value, so a failed read gives empty
    // bytes and the caller must check for them.
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or(QByteArray());
}

TEST(TrackTags, EachEncodingAndTheFallbackToTheOlderTag)
{
    const QByteArray audio = fixture("cbr.mp3"); // made without tags
    ASSERT_FALSE(audio.isEmpty());
    struct Case {
        const char* what;
        QByteArray head;
        QByteArray tail;
        TrackTags expected;
    };
    const Case cases[] = {
        {"ID3v2.3, UTF-16 and Latin-1",
         id3v2(3, textFrame(3, "TIT2", 1, utf16("Überschrift")) + textFrame(3, "TPE1", 0, "\xc6r\xf8") +
                      textFrame(3, "TALB", 1, utf16("Ålbum"))),
         {},
         {"Überschrift", {"Ærø"}, "Ålbum"}},
        {"ID3v2.4, UTF-8, two artists",
         id3v2(4, textFrame(4, "TIT2", 3, "曲名") + textFrame(4, "TPE1", 3, QByteArray("One\0Two", 7))),
         {},
         {"曲名", {"One", "Two"}, ""}},
        {"ID3v1 only: bytes that are not UTF-8 are Windows-1252, padding dropped",
         {},
         id3v1("Caf\xe9 \x80", "Band", "Disc", ' '),
         {"Café €", {"Band"}, "Disc"}},
        {"ID3v1 only, UTF-8 text",
         {},
         id3v1("Stra\xc3\x9f"
               "e",
               "", "A"),
         {"Straße", {}, "A"}},
        {"each field falls back on its own",
         id3v2(3, textFrame(3, "TIT2", 0, "New Title")),
         id3v1("Old Title", "Old Artist", "Old Album"),
         {"New Title", {"Old Artist"}, "Old Album"}},
        {"no tags", {}, {}, {}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("t%1.mp3").arg(++n));
        // An ID3v1 tag is found by its distance from the end of the file, so the tail must come
        // last.
        ASSERT_TRUE(textlines::writeFileWhole(path, c.head + audio + c.tail));
        // The variable hides the namespace from here on, except before "::", where variables are
        // ignored in the lookup.
        const TrackTags tags = tags::readTrackTags(path);
        EXPECT_EQ(tags.title, c.expected.title) << c.what;
        EXPECT_EQ(tags.artists, c.expected.artists) << c.what;
        EXPECT_EQ(tags.album, c.expected.album) << c.what;
    }
}

TEST(TrackTags, FilesWithoutMp3TagsGiveNothing)
{
    // A file that yields no tags must give the same value as a default TrackTags, with no separate
    // error.
    for (const char* name : {"pcm16.wav", "notaudio.mp3", "empty.mp3", "missing.mp3"})
        EXPECT_EQ(tags::readTrackTags(QStringLiteral(QUORVANE_FIXTURES "/") + name), TrackTags{}) << name;
    EXPECT_EQ(tags::readTrackTags(QStringLiteral(QUORVANE_FIXTURES)), TrackTags{}); // a folder
}

} // namespace
