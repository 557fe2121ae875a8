// File names whose bytes are not UTF-8: carried as text, and given back to the system byte for byte.
#include "files/FileNames.h"
#include "common/RawNames.h"
#include "platform/FolderListing.h"
#include "files/RegularFile.h"
#include "files/TextLines.h"

#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// U+DC00 + byte: how a byte that is no part of valid UTF-8 is carried.
QString escaped(unsigned char byte)
{
    // Byte E9 becomes U+DCE9, a lone low surrogate. Valid UTF-8 never decodes to one, so an
    // escaped byte cannot be mistaken for real text.
    return QString(QChar(char16_t(0xDC00 + byte)));
}

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(FileNames, DecodeKeepsEveryByteAndValidUtf8AsText)
{
    // Each row is checked both ways: `bytes` is what decode gets and what encode must give back
    // from `text`.
    struct Case {
        const char* what;
        QByteArray bytes;
        QString text;
        bool escapes;
    };
    // In a malformed sequence each byte is escaped by itself, not the sequence as a whole: E2 82
    // before "z" gives U+DCE2 U+DC82 and a plain "z". Overlong forms must not be read leniently:
    // C0 AF taken as "/" would be encoded as the single byte 2F, which is another name and a path
    // separator besides.
    const Case cases[] = {
        {"ASCII", "a b.mp3", "a b.mp3", false},
        {"UTF-8", "caf\xC3\xA9 \xE2\x82\xAC", utf8("café €"), false},
        {"four-byte UTF-8", "\xF0\x9F\x8E\xB5", utf8("\xF0\x9F\x8E\xB5"), false},
        {"lone Latin-1 byte", "caf\xE9.mp3", "caf" + escaped(0xE9) + ".mp3", true},
        {"truncated two-byte sequence at the end", "x\xC3", "x" + escaped(0xC3), true},
        {"truncated three-byte sequence before ASCII", "\xE2\x82z", escaped(0xE2) + escaped(0x82) + "z", true},
        {"truncated four-byte sequence", "\xF0\x9F\x8E", escaped(0xF0) + escaped(0x9F) + escaped(0x8E), true},
        {"overlong '/'", "\xC0\xAF", escaped(0xC0) + escaped(0xAF), true},
        {"overlong three-byte form", "\xE0\x80\xAF", escaped(0xE0) + escaped(0x80) + escaped(0xAF), true},
        {"encoded surrogate", "\xED\xA0\x80", escaped(0xED) + escaped(0xA0) + escaped(0x80), true},
        {"past U+10FFFF", "\xF4\x90\x80\x80", escaped(0xF4) + escaped(0x90) + escaped(0x80) + escaped(0x80), true},
        {"lone continuation byte, then UTF-8", "\x80\xC3\xA9", escaped(0x80) + utf8("é"), true},
        {"bytes that never start a sequence", "\xFE\xFF\xF8", escaped(0xFE) + escaped(0xFF) + escaped(0xF8), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filenames::decode(c.bytes), c.text) << c.what;
        EXPECT_EQ(filenames::encode(c.text), c.bytes) << c.what;
        EXPECT_EQ(filenames::holdsEscapedBytes(c.text), c.escapes) << c.what;
    }
}

TEST(FileNames, EveryByteStringUpToTwoBytesAndEveryHighByteRoundTrips)
{
    // In rising order no lead byte is followed by a continuation byte, so none of these 128 bytes
    // forms valid UTF-8 with its neighbours.
    QByteArray highBytes;
    for (int b = 0x80; b <= 0xFF; ++b)
        highBytes += char(b);
    EXPECT_EQ(filenames::encode(filenames::decode(highBytes)), highBytes);
    for (int first = 0; first < 256; ++first) {
        // -1 stands for no second byte: each first byte is tried alone and then with all 256
        // second bytes, NUL and valid pairs such as C3 A9 included.
        for (int second = -1; second < 256; ++second) {
            QByteArray bytes(1, char(first));
            if (second >= 0)
                bytes += char(second);
            ASSERT_EQ(filenames::encode(filenames::decode(bytes)), bytes) << first << " " << second;
        }
    }
}

TEST(FileNames, DisplayedShowsEachEscapedByteAsReplacementCharacter)
{
    EXPECT_EQ(filenames::displayed("caf" + escaped(0xE9) + escaped(0x80) + ".mp3"), utf8("caf\uFFFD\uFFFD.mp3"));
    // U+1F480 is the pair D83D DC80: its low half is no escaped byte.
    const QString pair = utf8("\xF0\x9F\x92\x80");
    // DC80 by itself would be the escape of byte 80; only the high surrogate before it tells that
    // it belongs to a character.
    EXPECT_EQ(filenames::displayed(pair), pair);
    EXPECT_EQ(filenames::encode(pair), QByteArray("\xF0\x9F\x92\x80"));
    EXPECT_FALSE(filenames::holdsEscapedBytes(pair));
    // Unpaired surrogates that are no escaped byte: never sent on as invalid text.
    const QString lone = QString(QChar(char16_t(0xD800))) + 'a' + QChar(char16_t(0xDC10));
    // U+DC10 would stand for byte 10, but bytes below 80 are ASCII and are never escaped.
    EXPECT_EQ(filenames::displayed(lone), utf8("\uFFFDa\uFFFD"));
    // A NUL would end the text where it stands.
    EXPECT_EQ(filenames::displayed(QString("a") + QChar(0) + "b"), utf8("a\uFFFDb"));
    // Each lone surrogate is encoded as EF BF BD, the UTF-8 form of U+FFFD, so such text does not
    // survive a round trip. The literal is split because "a" is a hex digit and would be read as
    // part of the escape before it.
    EXPECT_EQ(filenames::encode(lone), QByteArray("\xEF\xBF\xBD"
                                                  "a"
                                                  "\xEF\xBF\xBD"));
}

TEST(FileNames, UrisCarryTheNamesBytes)
{
    const QString path = "/m/caf" + escaped(0xE9) + " #1.mp3";
    // The escaped byte goes out as %E9, not as the UTF-8 of any character. "#" has to be %23, or
    // it would begin the URL's fragment and cut the path short.
    EXPECT_EQ(filenames::fileUri(path), "file:///m/caf%E9%20%231.mp3");
    EXPECT_EQ(filenames::localPath(QUrl(QString::fromLatin1(filenames::fileUri(path)))), path);
    EXPECT_EQ(filenames::localPath(QUrl("file:///m/%C3%A9t%C3%A9.mp3")), utf8("/m/été.mp3"));
    // The host of a file URL is kept as a leading //server; a URL of another scheme has no local
    // path and gives an empty string.
    EXPECT_EQ(filenames::localPath(QUrl("file://server/share/a.mp3")), "//server/share/a.mp3");
    EXPECT_EQ(filenames::localPath(QUrl("http://example.org/a.mp3")), "");
}

// Gives each test a temporary folder in which files are created by their raw bytes, while path()
// gives the same name as decoded text, the form the functions under test take. `folder` must stay
// declared after `dir`: members are initialised in order of declaration, and it reads dir.path().
class FileNamesOnDisk : public ::testing::Test {
protected:
    QTemporaryDir dir;
    RawNames made;
    QByteArray folder = filenames::encode(dir.path()) + '/';

    void makeFile(const QByteArray& name, const QByteArray& contents) { made.file(folder + name, contents); }
    QString path(const QByteArray& name) const { return filenames::decode(folder + name); }
};

TEST_F(FileNamesOnDisk, ANameThatIsNotUtf8IsListedAndOpens)
{
    makeFile("caf\xE9.mp3", "latin");
    makeFile(".hidden.mp3", "");
    makeFile("B.MP3", "");
    makeFile("a.txt", "");
    // The pattern ignores case, as B.MP3 is listed, and without Hidden::Listed the dot file is
    // left out.
    const QStringList listed = folderlisting::files(dir.path(), {"*.mp3"});
    ASSERT_EQ(listed, (QStringList{"B.MP3", "caf" + escaped(0xE9) + ".mp3"}));

    const QString name = path("caf\xE9.mp3");
    EXPECT_EQ(filenames::diskPath(name), folder + "caf\xE9.mp3");
    EXPECT_TRUE(isRegularFile(name));
    ASSERT_TRUE(regularFileStatus(name));
    EXPECT_EQ(regularFileStatus(name)->size, 5);
    EXPECT_EQ(textlines::readFile(name), QByteArray("latin"));
    // An empty pattern list lets every name through, so with hidden files listed all four made
    // above are counted.
    EXPECT_EQ(folderlisting::files(dir.path(), {}, folderlisting::Hidden::Listed).size(), 4);
}

// A list written on Windows names "café.mp3" with the byte E9; this system stores it under its UTF-8 name.
TEST_F(FileNamesOnDisk, WindowsBytesFindTheFileOfTheUtf8Name)
{
    makeFile("caf\xC3\xA9 \xE2\x80\x93 1.mp3", "utf-8"); // "café – 1.mp3", the en dash is 96 in Windows-1252
    // The text a list line with these bytes decodes to: E9 and 96 are carried as U+DCE9 and
    // U+DC96.
    const QString written = path("caf\xE9 \x96 1.mp3");
    EXPECT_EQ(filenames::diskPath(written), folder + "caf\xC3\xA9 \xE2\x80\x93 1.mp3");
    EXPECT_EQ(textlines::readFile(written), QByteArray("utf-8"));
    EXPECT_EQ(filenames::foundName(written), dir.path() + QStringLiteral("/café – 1.mp3"));

    // A file under the very bytes is that file.
    makeFile("caf\xE9 \x96 1.mp3", "own");
    // Both files now exist, and the exact bytes win over the Windows-1252 reading. The same text
    // thus leads to another file than before: the answer depends on what is on disk at the time of
    // the call.
    EXPECT_EQ(textlines::readFile(written), QByteArray("own"));
    EXPECT_EQ(filenames::foundName(written), written);
    // Neither: its own bytes, which open nothing.
    EXPECT_EQ(filenames::diskPath(path("x\xE9.mp3")), folder + "x\xE9.mp3");
    EXPECT_EQ(filenames::foundName(path("x\xE9.mp3")), path("x\xE9.mp3"));
    EXPECT_FALSE(isRegularFile(path("x\xE9.mp3")));
}

} // namespace
