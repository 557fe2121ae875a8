/*
 * Drives the loader that the different kinds of list file share, giving it a path, a reader for
 * the format, an optional title and leave to read lengths. A title given up front means the list
 * is replaced; without one the file supplies the title and its entries are added to the list. The
 * tests cross the limit for reading lengths in each format, try paths that cannot be read, and
 * check how a name in a Windows encoding is kept and shown.
 */
#include "tracklist/ListLoader.h"

#include "files/FileNames.h"
#include "tracklist/TrackListModel.h"
#include "tracklist/listfiles/LastListFile.h"
#include "tracklist/listfiles/M3lFile.h"
#include "tracklist/listfiles/M3uFile.h"

#include "ListFixtures.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class ListLoaderTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TrackListModel model;
    EntryAppender entries{model};
    QString title;
    int lengthReads = 0;
    // Built from the appender, so it must stay below it. The reader only counts its calls and
    // gives a fixed length, which lets tests tell entries whose length was read from those left
    // empty.
    ListLoader loader{entries,
                      [this](const QString&) {
                          ++lengthReads;
                          return QStringLiteral("1:00");
                      },
                      [this](const QString& t) { title = t; }};

    QString writeList(const QString& name, const QByteArray& bytes)
    {
        return writeTestFile(QDir(dir.path()), name, bytes);
    }
    // Puts the fixture back to one old entry and a known title, so that each case in a table
    // starts alike and leftovers of the case before cannot pass as results.
    void startFrom(const QString& entry)
    {
        model.clear();
        model.addEntry(entry);
        title = "Quorvane";
        lengthReads = 0;
    }
};

// How each kind of list opened counts its lines, where its title comes from, and whether it
// replaces the list or adds to it.
TEST_F(ListLoaderTest, EachKindOfListAtTheLengthReadLimit)
{
    struct Kind {
        const char* name;
        ListFileReader read;
        // Empty for the last list, whose title comes from the file itself.
        std::optional<QString> title;
        bool lengthReadsAllowed;
        QByteArray firstLines; // before the track lines
        // The .m3u case has 59 here because its directive line counts too: 1 + 59 makes 60. The
        // last list's caption does not count, so it needs 60 tracks.
        int tracksAtLimit;     // the tracks that make the reader count 60 lines
        QString shownTitle;
    };
    const Kind kinds[] = {
        {"play-list", &m3lfile::read, "Quorvane - [a.m3l]", true, "", 60, "Quorvane - [a.m3l]"},
        {".m3u list, whose directive lines count", &m3ufile::read, "Quorvane - [/l/a.m3u]", true, "#EXTM3U\r\n",
         59, "Quorvane - [/l/a.m3u]"},
        {"album with track time reads off", &m3lfile::read, "Quorvane - [b.m3l]", false, "", 60,
         "Quorvane - [b.m3l]"},
        {"last list, whose caption is the title and does not count", &lastlist::read, std::nullopt, true,
         "Quorvane - [c.m3l]\r\n", 60, "Quorvane - [c.m3l]"},
    };
    for (const Kind& kind : kinds)
        for (const int tracks : {kind.tracksAtLimit - 1, kind.tracksAtLimit}) {
            SCOPED_TRACE(testing::Message() << kind.name << ", " << tracks << " tracks");
            startFrom("/old.mp3");
            QByteArray bytes = kind.firstLines;
            // Without a title up front the entries are added to the list as it stands.
            QStringList expected = kind.title ? QStringList{} : QStringList{"/old.mp3"};
            for (int i = 0; i < tracks; ++i) {
                // Full paths, so the entries do not depend on the folder the list lies in.
                bytes += "/t" + QByteArray::number(i) + ".mp3\r\n";
                expected.append("/t" + QString::number(i) + ".mp3");
            }
            const QString path = writeList("list", bytes);
            QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);

            EXPECT_TRUE(loader.load(
                {.path = path, .read = kind.read, .title = kind.title, .lengthReadsAllowed = kind.lengthReadsAllowed}));

            EXPECT_EQ(title, kind.shownTitle);
            EXPECT_EQ(entryTexts(model), expected);
            EXPECT_EQ(inserts.count(), 1) << "one model insertion";
            // Lengths are expected just below the limit: 58 tracks in the .m3u case make 59 lines
            // and are read, while 59 tracks make 60 and are not.
            const bool lengths = kind.lengthReadsAllowed && tracks < kind.tracksAtLimit;
            EXPECT_EQ(lengthReads, lengths ? tracks : 0);
            // Looks at the last entry, which a reader stopping early would leave without a length.
            EXPECT_EQ(model.length(model.count()), lengths ? "1:00" : "");
        }
}

TEST_F(ListLoaderTest, FileThatCannotBeReadAddsNothing)
{
    // A folder under a list's name exists on the disk, so checking for existence alone would not
    // turn it down.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.m3l"));
    const QString pipe = dir.filePath("pipe.m3u");
    // Opening a pipe to read normally blocks until something writes to it. Nothing does here, so a
    // loader that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    // Used with two readers: for the last list it lacks the caption and fails, for a play-list it
    // is a valid list of no entries.
    const QString emptyFile = writeList("empty", "");
    const QString given = "Quorvane - [given]";
    struct Case {
        const char* name;
        QString path;
        ListFileReader read;
        std::optional<QString> title;
        // False does not mean that nothing changed: with a title given, the old list is emptied
        // and the title shown even when the read fails.
        bool loaded;
        QStringList entries;
        QString shownTitle;
    };
    const Case cases[] = {
        {"missing play-list", dir.filePath("missing.m3l"), &m3lfile::read, given, false, {}, given},
        {"folder", dir.filePath("folder.m3l"), &m3lfile::read, given, false, {}, given},
        {"pipe named like an .m3u list", pipe, &m3ufile::read, given, false, {}, given},
        {"pipe as the last list", pipe, &lastlist::read, std::nullopt, false, {"/old.mp3"}, "Quorvane"},
        {"missing last list",
         dir.filePath("none.dat"),
         &lastlist::read,
         std::nullopt,
         false,
         {"/old.mp3"},
         "Quorvane"},
        {"last list without a caption line",
         emptyFile,
         &lastlist::read,
         std::nullopt,
         false,
         {"/old.mp3"},
         "Quorvane"},
        {"empty play-list reads as an empty list", emptyFile, &m3lfile::read, given, true, {}, given},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed in each round, as the cases with a given title leave the model empty.
        startFrom("/old.mp3");
        EXPECT_EQ(loader.load({.path = c.path, .read = c.read, .title = c.title}), c.loaded);
        EXPECT_EQ(entryTexts(model), c.entries);
        EXPECT_EQ(title, c.shownTitle);
        EXPECT_EQ(lengthReads, 0);
    }
}

// A list written on Windows names "café.mp3" by the byte E9, and this system keeps the file under its UTF-8 name:
// the entry shows that file's name and keeps its bytes. A line that names no file either way shows U+FFFD.
TEST_F(ListLoaderTest, AWindowsLineIsShownByTheNameOfTheFileItFinds)
{
    const QString folder = dir.path() + '/';
    ASSERT_FALSE(writeList(QStringLiteral("café.mp3"), "").isEmpty());
    // Both lines hold the byte E9, but only the first has a file whose UTF-8 name matches it.
    const QString list = writeList("win.m3l", filenames::encode(folder) + "caf\xE9.mp3\r\n" +
                                                  filenames::encode(folder) + "gon\xE9.mp3\r\n");
    ASSERT_TRUE(loader.load({.path = list, .read = &m3lfile::read, .title = "t"}));
    ASSERT_EQ(model.count(), 2);
    // The entry's text keeps the bytes of the line, so that saving can give them back; the display
    // text checked next is a separate matter.
    EXPECT_EQ(filenames::encode(model.entryText(1)), filenames::encode(folder) + "caf\xE9.mp3");
    EXPECT_EQ(model.index(0, 0).data().toString(), folder + QStringLiteral("café.mp3"));
    EXPECT_EQ(filenames::encode(model.entryText(2)), filenames::encode(folder) + "gon\xE9.mp3");
    // No file was found to take a name from, so the undecodable byte is shown as the replacement
    // character.
    EXPECT_EQ(model.index(1, 0).data().toString(), folder + QStringLiteral("gon\uFFFD.mp3"));
}

} // namespace
