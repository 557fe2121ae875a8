/*
 * Checks the length text shown for a file, and above all that "0:00" and an empty text stay
 * distinct: the first is a readable file with next to no sound, the second a file without a usable
 * length. Small WAV files are built in memory and written to a temporary folder; the rest are
 * fixtures.
 */
#include "common/MediaFixtures.h"

#include "lengths/TrackLength.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A 16-bit stereo PCM WAV file at 44100 Hz holding `frames` frames of silence.
QByteArray pcmWav(quint32 frames)
{
    const auto le32 = [](quint32 v) {
        QByteArray b(4, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    const auto le16 = [](quint16 v) {
        QByteArray b(2, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    // Two channels of two bytes make four bytes a frame.
    const quint32 dataBytes = frames * 4;
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make 36, so one frame gives 40.
    return "RIFF" + le32(36 + dataBytes) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(2) + le32(44100) +
           le32(44100 * 4) + le16(4) + le16(16) + "data" + le32(dataBytes) + QByteArray(dataBytes, '\0');
}

TEST(readTrackLength, ZeroSecondsIsAFigureAndUnreadableIsEmpty)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file is closed, and so flushed, when the lambda returns, before any length is read.
    const auto write = [&dir](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // 4410 frames are 0.1 s, the least that shows as "0:01". The cut file keeps 20 of its 44
    // header bytes and ends before the format fields.
    const struct {
        QString path;
        const char* length;
    } cases[] = {
        {write("none.wav", pcmWav(0)), "0:00"},
        {fixture("headeronly.wav"), "0:00"}, // a header whose data never came
        {write("one.wav", pcmWav(1)), "0:00"},
        {write("tenth.wav", pcmWav(4410)), "0:01"},
        {fixture("tone440-2s.mp3"), "0:02"},
        {fixture("empty.wav"), ""},
        {fixture("random.mp3"), ""},
        {fixture("notaudio.mp3"), ""},
        {fixture("folder.mp3"), ""},
        {fixture("flac-from-pipe.mp3"), ""}, // its header promises no end: no believable length
        {write("cut.wav", pcmWav(0).left(20)), ""},
        {dir.filePath("missing.wav"), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readTrackLength(c.path), QString(c.length)) << c.path.toStdString();
}

} // namespace
