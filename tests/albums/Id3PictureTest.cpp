// Pictures in ID3v2 tags, and an album's cover taken from its first track's tag.
#include "tags/Id3Picture.h"
#include "albums/CoverPictures.h"

#include "AlbumTestFolder.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Puts the highest byte first: bigEndian(6, 4) gives 00 00 00 06. Bits above the requested width
// are dropped.
QByteArray bigEndian(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

// Spreads the value over four bytes of seven bits each, so the top bit of each byte stays clear.
// For example 300 is 2 * 128 + 44 and gives 00 00 02 2C. From 128 on, the result differs from
// bigEndian.
QByteArray syncsafe(quint32 value)
{
    QByteArray out;
    for (int i = 3; i >= 0; --i)
        out.append(char((value >> (7 * i)) & 0x7F));
    return out;
}

// A frame of `version` (2, 3 or 4); `format` is the second flag byte.
QByteArray frame(int version, const QByteArray& id, const QByteArray& body, int format = 0)
{
    // Version 2 frames have a three-byte size and no flag bytes. Versions 3 and 4 share a layout
    // but not the size encoding: plain in 3, syncsafe in 4. In each version the size counts the
    // body alone, without the frame header.
    if (version == 2)
        return id + bigEndian(body.size(), 3) + body;
    return id + (version == 3 ? bigEndian(body.size(), 4) : syncsafe(body.size())) + QByteArray(1, 0) +
           QByteArray(1, char(format)) + body;
}

QByteArray tag(int version, const QByteArray& frames, int flags = 0)
{
    // The tag's size covers the frames and this padding but not the ten header bytes. The zeros
    // also make a reader cope with space that holds no frame.
    const QByteArray body = frames + QByteArray(16, 0); // padding
    return "ID3" + QByteArray(1, char(version)) + QByteArray(1, 0) + QByteArray(1, char(flags)) +
           syncsafe(body.size()) + body;
}

// An APIC body: Latin-1 encoding, a MIME type, front cover, a description.
QByteArray apic(const QByteArray& data, const QByteArray& description = "front")
{
    return QByteArray(1, 0) + "image/jpeg" + QByteArray(1, 0) + QByteArray(1, 3) + description + QByteArray(1, 0) +
           data;
}

// Puts a zero after each FF, so FF D8 becomes FF 00 D8. The reader has to take these zeros out
// again to get the picture back unchanged.
QByteArray unsynchronised(const QByteArray& bytes)
{
    QByteArray out;
    for (char c : bytes) {
        out.append(c);
        if (static_cast<unsigned char>(c) == 0xFF)
            out.append('\0');
    }
    return out;
}

TEST(Id3PictureTest, FindsTheFirstPictureInEachTagVersion)
{
    // Has FF bytes at the start, in the middle and at the very end, so a mistake in undoing the
    // unsynchronisation changes the result.
    const QByteArray picture("\xFF\xD8\xFF\xE0picture\xFF", 12);
    // In UTF-16 the description ends with two zero bytes, and the letter d is itself followed by
    // one, so a search for a single zero would end too early. The literal is split after \xFE
    // because d is a hex digit and would be read as part of the escape.
    const QByteArray utf16Description = QByteArray(1, 1) + "image/png" + QByteArray(1, 0) + QByteArray(1, 3) +
                                        QByteArray("\xFF\xFE"
                                                   "d\0e\0\0\0",
                                                   8) +
                                        picture;
    const QByteArray title = frame(3, "TIT2", QByteArray(1, 0) + "Title");
    // The extended headers differ: in 2.3 the size 6 leaves out its own four bytes, so ten bytes
    // are skipped, while in 2.4 it counts them and six are. In the cut frame the header promises
    // 31 bytes but only 10 and the 16 of padding follow. The endless description must not find its
    // end in the padding behind the frame.
    const struct {
        const char* what;
        QByteArray bytes;
        std::optional<QByteArray> expected;
    } cases[] = {
        {"2.3", tag(3, title + frame(3, "APIC", apic(picture))), picture},
        {"2.3, the first of two", tag(3, frame(3, "APIC", apic(picture)) + frame(3, "APIC", apic("other"))), picture},
        {"2.3, empty description", tag(3, frame(3, "APIC", apic(picture, ""))), picture},
        {"2.3, group byte", tag(3, frame(3, "APIC", "\x01" + apic(picture), 0x20)), picture},
        {"2.3, unsynchronised tag", tag(3, unsynchronised(title + frame(3, "APIC", apic(picture))), 0x80), picture},
        {"2.3, extended header", tag(3, bigEndian(6, 4) + QByteArray(6, 0) + frame(3, "APIC", apic(picture)), 0x40),
         picture},
        {"2.4, UTF-16 description", tag(4, frame(4, "APIC", utf16Description)), picture},
        {"2.4, unsynchronised frame with a data length",
         tag(4, frame(4, "APIC", bigEndian(apic(picture).size(), 4) + unsynchronised(apic(picture)), 0x03)), picture},
        {"2.4, extended header", tag(4, syncsafe(6) + QByteArray(2, 0) + frame(4, "APIC", apic(picture)), 0x40),
         picture},
        {"2.2",
         tag(2, frame(2, "TT2", QByteArray("\0T", 2)) +
                    frame(2, "PIC", QByteArray(1, 0) + "JPG" + "\x03" + "d" + QByteArray(1, 0) + picture)),
         picture},
        {"no picture", tag(3, title), std::nullopt},
        {"compressed picture", tag(3, frame(3, "APIC", apic(picture), 0x80)), std::nullopt},
        {"frame longer than the tag", tag(3, frame(3, "APIC", apic(picture)).left(20)), std::nullopt},
        {"description never ends", tag(3, frame(3, "APIC", QByteArray("\0image/jpeg\0\x03nul", 16))), std::nullopt},
        {"no tag", QByteArray("\xFF\xFB\x90\x64") + picture, std::nullopt},
        {"too short", "ID3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(id3picture::firstPicture(c.bytes), c.expected) << c.what;
}

TEST(Id3PictureTest, ReadsThePictureAnEncoderPutInItsTag)
{
    AlbumTestFolder folder;
    QImage cover(40, 40, QImage::Format_RGB32);
    cover.fill(Qt::darkCyan);
    ASSERT_TRUE(cover.save(folder.path("cover.jpg"), "JPG"));
    // One second of silence: 44100 samples of two channels with two bytes each.
    folder.writeFile("silence.raw", QByteArray(44100 * 4, '\0'));
    QProcess lame; // its notes on raw input are of no interest here
    lame.start("lame", {"--quiet", "-r", "-s", "44.1", "--bitwidth", "16", "--ti", folder.path("cover.jpg"),
                        folder.path("silence.raw"), folder.path("01.mp3")});
    // This also fails when the program cannot be started, hence the hint in the message.
    ASSERT_TRUE(lame.waitForFinished(30000)) << "lame is one of the test tools (scripts/install-deps)";
    ASSERT_EQ(lame.exitCode(), 0) << lame.readAllStandardError().toStdString();
    QFile written(folder.path("cover.jpg"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The picture must come back byte for byte as the file given to the encoder, not decoded and
    // saved again.
    EXPECT_EQ(id3picture::readFirstPicture(folder.path("01.mp3")), written.readAll());
}

TEST(Id3PictureTest, AnAlbumWithoutPicturesShowsItsFirstTracksEmbeddedPicture)
{
    AlbumTestFolder folder;
    QImage cover(300, 300, QImage::Format_RGB32);
    cover.fill(Qt::magenta);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(cover.save(&buffer, "PNG"));
    const QString track =
        folder.writeFile("music/01.mp3", tag(3, frame(3, "APIC", apic(png))) + QByteArray("\xFF\xFB\x90\x64", 4) +
                                             QByteArray(2000, '\x55'));
    EXPECT_EQ(id3picture::readFirstPicture(track), png);
    EXPECT_EQ(id3picture::readFirstPicture(folder.path("music/missing.mp3")), std::nullopt);

    // A cache home of its own keeps the test away from the user's thumbnails.
    QTemporaryDir home;
    const ThumbnailCache cache(home.path());
    // The second member marks the picture as embedded, so the 300 by 300 image comes out of the
    // track's tag and is scaled to the cell.
    const QImage shown = CoverPictures(cache).picture({track, true}, {100, 100});
    ASSERT_EQ(shown.size(), QSize(100, 100));
    EXPECT_EQ(shown.pixelColor(50, 50), QColor(Qt::magenta));
    // Stored under the track, as file managers store the pictures of audio files.
    EXPECT_EQ(
        cache.read(track, QFileInfo(track).lastModified().toSecsSinceEpoch(), ThumbnailCache::Flavour::Normal).size(),
        QSize(128, 128));
}

} // namespace
