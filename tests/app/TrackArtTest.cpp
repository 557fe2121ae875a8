// The sound menu's picture of a track: the album rules for the track's folder first, else the picture in its tag,
// written once into the cache folder.
#include "app/wiring/TrackArt.h"

#include "files/FileNames.h"
#include "files/TextLines.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

QByteArray bigEndian(quint32 value)
{
    return QByteArray(1, char(value >> 24)) + char(value >> 16) + char(value >> 8) + char(value);
}

// An MP3 file's start: an ID3v2.3 tag whose one frame is a front-cover picture.
QByteArray taggedWithPicture(const QByteArray& picture)
{
    const QByteArray body = QByteArray(1, 0) + "image/png" + QByteArray(1, 0) + '\x03' + QByteArray(1, 0) + picture;
    const QByteArray frames = "APIC" + bigEndian(body.size()) + QByteArray(2, 0) + body + QByteArray(16, 0);
    QByteArray size;
    for (int i = 3; i >= 0; --i)
        size.append(char((frames.size() >> (7 * i)) & 0x7F));
    return "ID3" + QByteArray("\x03\x00\x00", 3) + size + frames + QByteArray("\xFF\xFB\x90\x64", 4);
}

QString url(const QString& path)
{
    return QString::fromLatin1(filenames::fileUri(path));
}

TEST(TrackArt, TheFoldersCoverElseThePictureInTheTagElseNone)
{
    QTemporaryDir dir;
    QDir root(dir.path());
    ASSERT_TRUE(root.mkpath("covered") && root.mkpath("named") && root.mkpath("tagged") && root.mkpath("bare"));
    const QByteArray png = "\x89PNG\r\n\x1a\n-picture-bytes";
    for (const char* name : {"covered/cover.jpg", "named/folder.jpg", "bare/notes.txt"})
        ASSERT_TRUE(textlines::writeFileWhole(root.filePath(name), "jpeg"));
    // A track with a picture in its tag still shows its folder's cover.
    for (const char* name : {"covered/a.mp3", "named/b.mp3", "tagged/c.mp3"})
        ASSERT_TRUE(textlines::writeFileWhole(root.filePath(name), taggedWithPicture(png)));
    ASSERT_TRUE(textlines::writeFileWhole(root.filePath("bare/d.mp3"), "\xFF\xFB\x90\x64"));

    const TrackArt art(root.filePath("cache/art"));
    EXPECT_EQ(art.urlFor(root.filePath("covered/a.mp3")), url(root.filePath("covered/cover.jpg")));
    EXPECT_EQ(art.urlFor(root.filePath("named/b.mp3")), url(root.filePath("named/folder.jpg")));
    EXPECT_EQ(art.urlFor(root.filePath("bare/d.mp3")), "");
    EXPECT_EQ(art.urlFor(root.filePath("gone/e.mp3")), "");
    EXPECT_EQ(art.urlFor(""), "");

    const QString embedded = art.urlFor(root.filePath("tagged/c.mp3"));
    ASSERT_TRUE(embedded.startsWith(url(root.filePath("cache/art/")))) << embedded.toStdString();
    EXPECT_TRUE(embedded.endsWith(".png"));
    const QString written = filenames::localPath(QUrl(embedded));
    EXPECT_EQ(textlines::readFile(written), png);
    // The same track gives the same file; a changed picture is written again.
    EXPECT_EQ(art.urlFor(root.filePath("tagged/c.mp3")), embedded);
    ASSERT_TRUE(textlines::writeFileWhole(root.filePath("tagged/c.mp3"), taggedWithPicture(png + "-new")));
    EXPECT_EQ(art.urlFor(root.filePath("tagged/c.mp3")), embedded);
    EXPECT_EQ(textlines::readFile(written), png + "-new");
}

} // namespace
