/*
 * Checks which picture is chosen as an album's cover, by building small trees of play-lists,
 * tracks and pictures and comparing the path that comes back. The first tests take the two static
 * steps alone: the folder a track's cover belongs in, and the first line of a play-list. The later
 * ones run whole lookups, in which an album's own picture comes first, and otherwise the first
 * line leads to a folder to search. findAlbumCover applies the naming rules only, while findCover
 * goes on to other picture names and the track's tag. Each lookup case gets a fresh folder, so a
 * file from one case cannot answer for the next.
 */
#include "albums/CoverDiscovery.h"

#include "AlbumTestFolder.h"
#include "files/FileNames.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(CoverDiscoveryTest, CoverFolderIsTheTracksFolderOrTheOneAboveADiskFolder)
{
    // A last folder whose name starts with "disk" in any case is dropped: "/m/Album/disk2/01.mp3"
    // gives "/m/Album/", but "Disc 1" and "CD1" stay. The result keeps its closing slash. An empty
    // result means that the track has no cover folder, as for a relative track with a single
    // folder above it.
    const struct {
        const char* track;
        const char* folder;
    } cases[] = {
        {"/m/Artist/Album/01.mp3", "/m/Artist/Album/"},
        {"/m/Album/Disk 1/01.mp3", "/m/Album/"},
        {"/m/Album/disk2/01.mp3", "/m/Album/"},
        {"/m/Album/DISKONE/01.mp3", "/m/Album/"},
        {"/m/Album/CD1/01.mp3", "/m/Album/CD1/"},
        {"/m/Album/Disc 1/01.mp3", "/m/Album/Disc 1/"},
        {"/m/Album/DIS/01.mp3", "/m/Album/DIS/"}, // shorter than "DISK"
        {"/m/01.mp3", "/m/"},
        {"C:/m/Album/01.mp3", "C:/m/Album/"},
        {"Artist/Album/01.mp3", "Artist/Album/"},
        {"/01.mp3", ""},      // a track at the root
        {"Album/01.mp3", ""}, // one folder below the album folder
        {"01.mp3", ""},
        {"", ""},
        {"/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoverDiscovery::coverFolder(c.track), QString(c.folder)) << c.track;
}

TEST(CoverDiscoveryTest, ReadFirstLineStopsAtTheFirstLineEnd)
{
    AlbumTestFolder folder;
    // A line this long has to come back whole, which a reader with a small fixed line buffer would
    // fail.
    const QByteArray longLine(10000, 'x');
    const struct {
        QByteArray bytes;
        QString line;
    } cases[] = {
        {"a.mp3\r\nb.mp3\r\n", "a.mp3"},
        {"a.mp3\nb.mp3", "a.mp3"},
        {"a.mp3", "a.mp3"},
        {"\r\nb.mp3", ""},
        {"", ""},
        {longLine + "\r\nb.mp3", QString::fromLatin1(longLine)},
        {"caf\xe9.mp3\r\n", filenames::decode("caf\xe9.mp3")}, // a name that is not UTF-8, kept as its bytes
    };
    // writeFile gives back the path it wrote, and each case writes over the same list.m3l.
    for (const auto& c : cases)
        EXPECT_EQ(CoverDiscovery::readFirstLine(folder.writeFile("list.m3l", c.bytes)), c.line)
            << c.bytes.left(20).toStdString();

    // A missing file and a folder both read as an empty line, the same as an empty play-list, so a
    // caller needs no separate error path.
    EXPECT_EQ(CoverDiscovery::readFirstLine(folder.path("missing.m3l")), "");
    folder.makeFolder("folder.m3l");
    EXPECT_EQ(CoverDiscovery::readFirstLine(folder.path("folder.m3l")), "");
    // A pipe is not opened: opening it would wait for a writer forever.
    ASSERT_EQ(::mkfifo(folder.path("pipe.m3l").toLocal8Bit().constData(), 0600), 0);
    EXPECT_EQ(CoverDiscovery::readFirstLine(folder.path("pipe.m3l")), "");
}

// One album "Rock.m3l" in <root>/albums/; "@" in the first line stands for the root.
struct CoverCase {
    const char* what;
    QStringList files;     // files to create, relative to the root
    // Null and empty differ here: QByteArray() writes no file, while "" is not null and writes an
    // empty one.
    QByteArray listBytes;  // the play-list file; null: no file
    const char* expected;  // relative to the root; empty: no cover
    // False where the album's own picture settles the search, so the play-list does not have to be
    // opened.
    bool listRead;         // whether the play-list file is read
    QStringList folders{}; // folders to create, relative to the root
};

TEST(CoverDiscoveryTest, FindsTheLastExistingCandidateOfTheFirstGroupThatHasOne)
{
    // The first group is the album's own picture, bmp then jpg; the second is cover.bmp,
    // cover.jpg, cover_small.bmp and cover_small.jpg in the cover folder. Within a group the later
    // name wins, so with all four present it is cover_small.jpg. A hit in the first group ends the
    // search, so Rock.bmp beats any cover.jpg.
    const QByteArray track = "@music/Artist/Album/01.mp3\r\n";
    const CoverCase cases[] = {
        {"own jpg wins over own bmp",
         {"albums/Rock.bmp", "albums/Rock.jpg", "music/Artist/Album/cover.jpg"},
         track,
         "albums/Rock.jpg",
         false},
        {"own bmp", {"albums/Rock.bmp", "music/Artist/Album/cover.jpg"}, track, "albums/Rock.bmp", false},
        {"cover.jpg over cover.bmp",
         {"music/Artist/Album/cover.bmp", "music/Artist/Album/cover.jpg"},
         track,
         "music/Artist/Album/cover.jpg",
         true},
        {"cover_small.bmp over cover.jpg",
         {"music/Artist/Album/cover.jpg", "music/Artist/Album/cover_small.bmp"},
         track,
         "music/Artist/Album/cover_small.bmp",
         true},
        {"all four",
         {"music/Artist/Album/cover.bmp", "music/Artist/Album/cover.jpg", "music/Artist/Album/cover_small.bmp",
          "music/Artist/Album/cover_small.jpg"},
         track,
         "music/Artist/Album/cover_small.jpg",
         true},
        {"none", {"music/Artist/Album/folder.jpg"}, track, "", true},
        {"folder above a disk folder",
         {"music/Album/cover.jpg", "music/Album/Disk 1/cover_small.jpg"},
         "@music/Album/Disk 1/01.mp3\r\n",
         "music/Album/cover.jpg",
         true},
        {"CD folder is the track's own",
         {"music/Album/cover.jpg", "music/Album/CD1/cover.bmp"},
         "@music/Album/CD1/01.mp3\r\n",
         "music/Album/CD1/cover.bmp",
         true},
        {"relative track",
         {"albums/Artist/Album/cover.jpg"},
         "Artist/Album/01.mp3\r\n",
         "albums/Artist/Album/cover.jpg",
         true},
        {"relative track with backslashes",
         {"albums/Artist/Album/cover.jpg"},
         "Artist\\Album\\01.mp3\r\n",
         "albums/Artist/Album/cover.jpg",
         true},
        {"relative track one folder down", {"albums/Album/cover.jpg"}, "Album/01.mp3\r\n", "", true},
        {"only the first line counts", {"music/B/Y/cover.jpg"}, "@music/A/X/01.mp3\r\n@music/B/Y/01.mp3\r\n", "", true},
        {"a folder is no picture",
         {"music/Artist/Album/cover.bmp"},
         track,
         "music/Artist/Album/cover.bmp",
         true,
         {"music/Artist/Album/cover_small.jpg"}},
        {"empty play-list", {"albums/cover.jpg"}, "", "", true},
        {"missing play-list", {}, QByteArray(), "", true},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.what);
        AlbumTestFolder folder;
        for (const QString& file : c.files)
            folder.writeFile(file);
        for (const QString& sub : c.folders)
            folder.makeFolder(sub);
        // replace() changes the array it is called on, so it works on a copy of the constant case.
        // It replaces every "@", which gives both tracks of a two-line list their full path.
        if (!c.listBytes.isNull())
            folder.writeFile("albums/Rock.m3l", QByteArray(c.listBytes).replace("@", folder.root().toUtf8()));

        int reads = 0;
        bool busyWhileReading = false;
        // The reader is passed in, so the test can count its calls and see the cursor at the
        // moment of reading, then hand on to the real reader. It is called even when the play-list
        // does not exist, which is why that case expects one read.
        const CoverDiscovery discovery([&](const QString& path) {
            ++reads;
            const QCursor* cursor = QGuiApplication::overrideCursor();
            busyWhileReading = cursor && cursor->shape() == Qt::WaitCursor;
            return CoverDiscovery::readFirstLine(path);
        });
        // The first character of the literal tells whether a cover is expected; an empty one
        // stands for no cover and becomes a null string.
        const QString expected = *c.expected ? folder.path(c.expected) : QString();
        EXPECT_EQ(discovery.findAlbumCover(folder.path("albums/"), "Rock.m3l"), expected);
        EXPECT_EQ(reads, c.listRead ? 1 : 0);
        EXPECT_EQ(busyWhileReading, c.listRead);
        // The wait cursor must be taken down again on every outcome, found or not, since an
        // override cursor left behind would stay over the whole application.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST(CoverDiscoveryTest, AlbumFolderWithoutClosingSeparatorStillFindsCovers)
{
    AlbumTestFolder folder;
    folder.writeFile("albums/Jazz.jpg");
    folder.writeFile("albums/Rock.m3l", "Artist/Album/01.mp3\r\n");
    folder.writeFile("albums/Artist/Album/cover.jpg");
    const CoverDiscovery discovery;
    // Joining folder and name without a separator would look for "albumsJazz.jpg". This covers the
    // album's own picture, and the next lookup covers a relative track, which is joined to the
    // same folder.
    EXPECT_EQ(discovery.findAlbumCover(folder.path("albums"), "Jazz.m3l"), folder.path("albums/Jazz.jpg"));
    EXPECT_EQ(discovery.findAlbumCover(folder.path("albums"), "Rock.m3l"),
              folder.path("albums/Artist/Album/cover.jpg"));
}

TEST(CoverDiscoveryTest, FindCoverFallsBackToFolderPicturesThenTheFirstTracksTag)
{
    // After the naming rules come folder.jpg, front.jpg and cover.png, in that order, in the
    // track's own folder, then in the folder above a disk folder, and last the track's tag. So
    // "Disk 2/front.jpg" beats the folder.jpg above it, although folder.jpg is the better name
    // within one folder.
    const QByteArray track = "@music/Artist/Album/01.mp3\r\n";
    const struct {
        const char* what;
        QStringList files;
        QByteArray listBytes;
        const char* expected; // relative to the root; empty: none
        // When true, the path is that of the audio file whose tag holds the picture, not of an
        // image file.
        bool embedded = false;
    } cases[] = {
        {"the naming rules win",
         {"music/Artist/Album/cover_small.bmp", "music/Artist/Album/folder.jpg"},
         track,
         "music/Artist/Album/cover_small.bmp"},
        {"own picture wins", {"albums/Rock.jpg", "music/Artist/Album/folder.jpg"}, track, "albums/Rock.jpg"},
        {"folder.jpg before front.jpg and cover.png",
         {"music/Artist/Album/cover.png", "music/Artist/Album/front.jpg", "music/Artist/Album/Folder.JPG",
          "music/Artist/Album/01.mp3"},
         track,
         "music/Artist/Album/Folder.JPG"},
        {"front.jpg before cover.png",
         {"music/Artist/Album/COVER.PNG", "music/Artist/Album/Front.jpg"},
         track,
         "music/Artist/Album/Front.jpg"},
        {"cover.png in any case", {"music/Artist/Album/Cover.Png"}, track, "music/Artist/Album/Cover.Png"},
        {"the folder above a disk folder after the track's own",
         {"music/Album/folder.jpg", "music/Album/Disk 2/front.jpg"},
         "@music/Album/Disk 2/01.mp3\r\n",
         "music/Album/Disk 2/front.jpg"},
        {"the folder above a disk folder",
         {"music/Album/folder.jpg"},
         "@music/Album/Disk 2/01.mp3\r\n",
         "music/Album/folder.jpg"},
        {"a track beside its play-list, which the rules give no cover folder",
         {"albums/front.jpg"},
         "01.mp3\r\n",
         "albums/front.jpg"},
        {"the first track's tag last",
         {"music/Artist/Album/01.mp3", "music/Artist/Album/other.jpg"},
         track,
         "music/Artist/Album/01.mp3",
         true},
        {"no track file, no tag", {"music/Artist/Album/other.jpg"}, track, ""},
        {"empty play-list", {"albums/folder.jpg"}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AlbumTestFolder folder;
        for (const QString& file : c.files)
            folder.writeFile(file);
        folder.writeFile("albums/Rock.m3l", QByteArray(c.listBytes).replace("@", folder.root().toUtf8()));
        const std::optional<CoverDiscovery::Source> found =
            CoverDiscovery().findCover(folder.path("albums/"), "Rock.m3l");
        if (!*c.expected) {
            EXPECT_EQ(found, std::nullopt);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->path, folder.path(c.expected));
        EXPECT_EQ(found->embedded, c.embedded);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr); // it may run off the UI thread
    }
}

// Libraries are made where letter case does not count: every fixed name matches in any case, the exact
// name first where two files differ only in case.
TEST(CoverDiscoveryTest, NamesMatchInAnyLetterCaseTheExactNameFirst)
{
    // Several cases hold two files whose names differ only in case, so the test needs a file
    // system that keeps them apart.
    const QByteArray track = "@music/Artist/Album/01.mp3\r\n";
    const struct {
        const char* what;
        const char* album;
        QStringList files;
        const char* expected; // relative to the root; empty: none
    } cases[] = {
        {"Cover.jpg", "Rock.m3l", {"music/Artist/Album/Cover.jpg"}, "music/Artist/Album/Cover.jpg"},
        {"COVER.JPG", "Rock.m3l", {"music/Artist/Album/COVER.JPG"}, "music/Artist/Album/COVER.JPG"},
        {"Cover_Small.BMP still wins over cover.jpg",
         "Rock.m3l",
         {"music/Artist/Album/cover.jpg", "music/Artist/Album/Cover_Small.BMP"},
         "music/Artist/Album/Cover_Small.BMP"},
        {"the exact name over another case",
         "Rock.m3l",
         {"music/Artist/Album/COVER.JPG", "music/Artist/Album/cover.jpg"},
         "music/Artist/Album/cover.jpg"},
        {"the album's own picture", "Rock.m3l", {"albums/ROCK.JPG"}, "albums/ROCK.JPG"},
        {"the own picture of a list named in capitals", "LIVE.M3L", {"albums/Live.jpg"}, "albums/Live.jpg"},
        {"the own picture's exact name", "Rock.m3l", {"albums/rock.jpg", "albums/Rock.jpg"}, "albums/Rock.jpg"},
        {"own BMP and jpg: the jpg wins", "Rock.m3l", {"albums/Rock.jpg", "albums/ROCK.BMP"}, "albums/Rock.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AlbumTestFolder folder;
        for (const QString& file : c.files)
            folder.writeFile(file);
        // The play-list is written under the case's own name, because the own picture is looked up
        // from it: "LIVE.M3L" has to find "Live.jpg".
        folder.writeFile(QStringLiteral("albums/") + c.album, QByteArray(track).replace("@", folder.root().toUtf8()));
        const QString expected = *c.expected ? folder.path(c.expected) : QString();
        EXPECT_EQ(CoverDiscovery().findAlbumCover(folder.path("albums/"), c.album), expected);
        // The naming rules find a cover in all of these cases, so both lookups must agree. The
        // order of the rules comes before exactness of case: Cover_Small.BMP wins over an exactly
        // named cover.jpg.
        const std::optional<CoverDiscovery::Source> found = CoverDiscovery().findCover(folder.path("albums/"), c.album);
        EXPECT_EQ(found ? found->path : QString(), expected);
    }

    // The other pictures' names too, the exact one first.
    AlbumTestFolder folder;
    // These two names lie outside the naming rules, so only findCover reaches them, and it too
    // must prefer the exact one.
    folder.writeFile("music/Artist/Album/FOLDER.JPG");
    folder.writeFile("music/Artist/Album/folder.jpg");
    folder.writeFile("albums/Rock.m3l", QByteArray(track).replace("@", folder.root().toUtf8()));
    const std::optional<CoverDiscovery::Source> found = CoverDiscovery().findCover(folder.path("albums/"), "Rock.m3l");
    EXPECT_EQ(found ? found->path : QString(), folder.path("music/Artist/Album/folder.jpg"));
}

} // namespace
