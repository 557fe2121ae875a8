// Album lists made from a music folder: which folders are albums, what the lists are called, their bytes,
// lists already there, and the run off the UI thread.
#include "albums/AlbumListMaker.h"
#include "albums/AlbumListJob.h"
#include "albums/AlbumListReport.h"

#include "AlbumTestFolder.h"
#include "common/RawNames.h"
#include "files/FileNames.h"
#include "platform/FolderListing.h"
#include "files/NewFile.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

// Failures show an album as its name and tracks.
void PrintTo(const AlbumListMaker::Album& album, std::ostream* out)
{
    *out << album.listName.toStdString() << ":";
    // A space goes before each track, so an album without tracks prints as its name and a colon.
    for (const QString& track : album.tracks)
        *out << " " << track.toStdString();
}

namespace {

using Album = AlbumListMaker::Album;

// For names spelled as UTF-8 escapes. Bytes that are not UTF-8 go through filenames::decode
// instead, since fromUtf8 would replace them and lose the name.
QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(AlbumListMakerTest, NamesListsAfterTheirFoldersAndMakesThemSafe)
{
    const struct {
        // The folder names from below the music folder down to the album, outermost first; empty
        // for the music folder itself.
        QStringList below;
        QString name;
    } cases[] = {
        {{"Artist", "Album"}, "Artist - Album.m3l"},
        {{"Rock", "Artist", "Album"}, "Artist - Album.m3l"}, // the last two folders
        {{"Album"}, "Album.m3l"},
        {{}, "Music.m3l"}, // tracks in the music folder itself
        {{u("Bj\xc3\xb6rk"), u("Homog\xc3\xa9nic")}, u("Bj\xc3\xb6rk - Homog\xc3\xa9nic.m3l")},
        {{"AC:DC", "Live? <1991> \"Donington\" | *"}, "AC_DC - Live_ _1991_ _Donington_ _ _.m3l"},
        {{"Back\\slash", "Tab\there"}, "Back_slash - Tab_here.m3l"},
        {{"...And Justice", "For All. "}, "And Justice - For All.m3l"}, // no hidden list, no trailing dot
        {{" . "}, "Album.m3l"},
    };
    // "Music" stands in for the music folder's name and shows up only where `below` gives no
    // usable name of its own. The joined path tells which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(AlbumListMaker::listName(c.below, "Music"), c.name) << c.below.join('|').toStdString();

    // A name too long for a file is cut at whole characters to 255 bytes with its extension.
    const QString longName = AlbumListMaker::safeListName(QString(200, QChar(0xe9))); // 400 bytes of "é"
    // The extension takes 4 of the 255 bytes and leaves 251. "é" takes 2, so 125 of them fit (250
    // bytes) and the name comes to 254; half a character more would fill it but break the
    // encoding.
    EXPECT_EQ(filenames::encode(longName).size(), 254);
    EXPECT_TRUE(longName.endsWith(".m3l"));
    // With one byte to a character the limit is met exactly: 251 letters and the extension.
    EXPECT_EQ(AlbumListMaker::safeListName(QString(300, 'a')).size(), 255);
    // A name that is not UTF-8 keeps its bytes.
    const QString raw = filenames::decode("Caf\xe9");
    // A lone 0xE9 is no valid UTF-8, so a name passed through a plain UTF-8 conversion would come
    // back with other bytes.
    EXPECT_EQ(filenames::encode(AlbumListMaker::safeListName(raw)), QByteArray("Caf\xe9.m3l"));
}

TEST(AlbumListMakerTest, TellsDiskFolders)
{
    // The word in any letter case, then a number, with a space, an underscore or nothing between
    // them; further text may follow the number.
    for (const char* name : {"DISK 1", "Disk2", "disk_3", "CD 03", "cd1", "Disc 1", "CD 2 - Bonus"})
        EXPECT_TRUE(AlbumListMaker::isDiskFolder(name)) << name;
    // Each breaks the pattern in one way: no number, a longer word, a number spelled out, text in
    // front, or another word.
    for (const char* name : {"CD", "Disk", "Diskography", "CDs 1", "Disk One", "My CD 1", "DIS 1"})
        EXPECT_FALSE(AlbumListMaker::isDiskFolder(name)) << name;
}

class AlbumListMakerTreeTest : public ::testing::Test {
protected:
    AlbumTestFolder folder;
    std::atomic<bool> cancel{false};
    // Built with `cancel`, which therefore has to be declared above it: members are constructed in
    // the order they are declared. The maker sees the flag change later, as the cancel case below
    // relies on.
    AlbumListMaker maker{cancel};

    QString music() const { return folder.path("Music"); }
    // The content is a single letter, so these cases hold only as long as albums are found by file
    // name and not by reading the audio. Returns the full path, as albums list it.
    QString track(const QString& relative) const { return folder.writeFile("Music/" + relative, "x"); }
    std::vector<Album> found() const { return maker.findAlbums(music()).albums; }
};

TEST_F(AlbumListMakerTreeTest, EveryFolderWithTracksIsAnAlbumAndDiskFoldersJoinTheirParent)
{
    // Written out of order, so that the sorted result below cannot come from the order of
    // creation. The endings mix letter case and type, and both count as tracks.
    const QString a2 = track("Artist A/Album 1/02 Two.mp3");
    const QString a1 = track("Artist A/Album 1/01 One.MP3");
    const QString a3 = track("Artist A/Album 1/10 Ten.wav");
    folder.writeFile("Music/Artist A/Album 1/cover.jpg", "x");
    folder.writeFile("Music/Artist A/Album 1/notes.txt", "x");
    // Three disks of one album, made in the order 10, 2, 1 and named in different styles; sorted
    // as plain text, "CD 10" would come first.
    const QString d10 = track("Artist A/Double/CD 10/a.mp3");
    const QString d2 = track("Artist A/Double/Disk 2/b.mp3");
    const QString d1b = track("Artist A/Double/DISK 1/02.mp3");
    const QString d1a = track("Artist A/Double/DISK 1/01.mp3");
    const QString loose = track("Loose.mp3");
    const QString single = track("Singles/x.wav");
    // The path is not kept because nothing in a hidden folder may turn up in the result.
    track(".hidden/h.mp3");
    // Artist B holds an empty folder and one with a picture only, so neither it nor its folders
    // become albums.
    folder.makeFolder("Music/Artist B/Empty");
    folder.writeFile("Music/Artist B/Pictures/p.jpg", "x");
    // A link back up the tree is walked once, not forever.
    ASSERT_EQ(::symlink("..", folder.path("Music/Artist A/up").toLocal8Bit().constData()), 0);

    // The vectors are compared in order: the music folder's own tracks come first, then its
    // folders by name.
    const std::vector<Album> expected = {
        {"Music.m3l", {loose}},
        {"Artist A - Album 1.m3l", {a1, a2, a3}},
        {"Artist A - Double.m3l", {d1a, d1b, d2, d10}}, // disk by disk, 10 after 2
        {"Singles.m3l", {single}},
    };
    EXPECT_EQ(found(), expected);
    // A closing "/" on the music folder changes nothing.
    EXPECT_EQ(maker.findAlbums(music() + "/").albums, expected);
}

TEST_F(AlbumListMakerTreeTest, TwoAlbumsOfOneNameBothGetAList)
{
    const QString rock = track("Rock/Artist/Best Of/a.mp3");
    const QString pop = track("Pop/artist/best of/b.mp3");
    // The two names differ in letter case only and still count as the same. Pop is walked before
    // Rock, so its album takes the plain name and the other gets the "(2)", each in its own
    // folder's letters.
    const std::vector<Album> expected = {{"artist - best of.m3l", {pop}}, {"Artist - Best Of (2).m3l", {rock}}};
    EXPECT_EQ(found(), expected);
}

TEST_F(AlbumListMakerTreeTest, WritesListsAsSaveListDoesAndLeavesExistingOnesAlone)
{
    // Makes files and folders from raw bytes, needed for the name below that is not UTF-8.
    RawNames raw;
    const QString cafe = track(u("Caf\xc3\xa9 Tacuba/R\xc3\xa9/01.mp3"));
    const QString second = track(u("Caf\xc3\xa9 Tacuba/R\xc3\xa9/02.mp3"));
    track("Other/Album/01.mp3");
    // A folder whose name is no UTF-8 (Latin-1 "Olé"): the list carries its bytes unchanged.
    const QByteArray rawFolder = filenames::encode(music()) + "/Ol\xe9";
    raw.folder(rawFolder);
    raw.file(rawFolder + "/t.mp3", "x");
    // Ends in "/", because list names are appended to it directly here.
    const QString albums = folder.path("Albums/");
    folder.makeFolder("Albums");
    // Already there, in other letters: left as it is.
    const QString existing = folder.writeFile("Albums/other - album.M3L", "mine\r\n");

    const AlbumListMaker::Summary first = maker.make(music(), albums);
    EXPECT_EQ(first.made, QStringList({u("Caf\xc3\xa9 Tacuba - R\xc3\xa9.m3l"), filenames::decode("Ol\xe9.m3l")}));
    // The summary gives the name the list would have had, not the spelling of the file found in
    // its place.
    EXPECT_EQ(first.leftAlone, QStringList({"Other - Album.m3l"}));
    EXPECT_TRUE(first.failed.isEmpty());
    EXPECT_FALSE(first.cancelled);

    // One full path to a line, each line closed with CR LF, the last one too.
    EXPECT_EQ(textlines::readFile(albums + u("Caf\xc3\xa9 Tacuba - R\xc3\xa9.m3l")),
              filenames::encode(cafe) + "\r\n" + filenames::encode(second) + "\r\n");
    EXPECT_EQ(textlines::readFile(filenames::decode(filenames::encode(albums) + "Ol\xe9.m3l")),
              rawFolder + "/t.mp3\r\n");
    EXPECT_EQ(textlines::readFile(existing), QByteArray("mine\r\n"));
    // Only the lists: no temporary file stays behind.
    EXPECT_EQ(folderlisting::files(albums, {}, folderlisting::Hidden::Listed).size(), 3);
    ::unlink((filenames::encode(albums) + "Ol\xe9.m3l").constData());

    // A second run makes nothing and says which lists it left alone.
    ASSERT_TRUE(textlines::writeFileWhole(albums + "Other - Album.m3l.bak", "x"));
    const AlbumListMaker::Summary again = maker.make(music(), albums);
    // The "Olé" list was unlinked above, so this run writes that one again, while the other two
    // are still there and are left alone.
    EXPECT_EQ(again.made, QStringList({filenames::decode("Ol\xe9.m3l")}));
    EXPECT_EQ(again.leftAlone, QStringList({u("Caf\xc3\xa9 Tacuba - R\xc3\xa9.m3l"), "Other - Album.m3l"}));
    const QString text = AlbumListReport(again, albums).text();
    EXPECT_TRUE(text.contains("Made 1 album list in")) << text.toStdString();
    EXPECT_TRUE(text.contains("Left alone, already there (2):\n" + u("Caf\xc3\xa9 Tacuba - R\xc3\xa9.m3l") +
                              "\nOther - Album.m3l"))
        << text.toStdString();
    ::unlink((filenames::encode(albums) + "Ol\xe9.m3l").constData());
}

TEST_F(AlbumListMakerTreeTest, AnAlbumFolderThatCannotBeWrittenFailsEachListAndACancelStopsBeforeWriting)
{
    track("A/B/01.mp3");
    // The tracks are found as usual; the missing folder shows only when the list is written, and
    // make() reports that by list name instead of creating the folder.
    const AlbumListMaker::Summary missing = maker.make(music(), folder.path("No Such Folder/"));
    EXPECT_EQ(missing.failed, QStringList({"A - B.m3l"}));
    // The report takes the folder for its wording only, so a made-up one will do.
    EXPECT_TRUE(AlbumListReport(missing, "/x/").text().contains("Could not be written (1):\nA - B.m3l"));

    folder.makeFolder("Albums");
    // Set before the run starts, so the folder staying empty does not depend on timing.
    cancel = true;
    EXPECT_TRUE(maker.make(music(), folder.path("Albums/")).cancelled);
    EXPECT_TRUE(QDir(folder.path("Albums")).isEmpty());
}

// A list line cannot hold a line break: a track whose folder or file name holds one is left out and named.
TEST_F(AlbumListMakerTreeTest, TracksWithALineBreakInTheirPathAreLeftOutAndNamed)
{
    const QString kept = track("A/B/01.mp3");
    const QString lf = track("A/B/02\nsecond.mp3");
    // Here the break is in the folder's name, which spoils the path of both its tracks; above it
    // is in one file's name and its neighbour is kept.
    const QString cr1 = track("A/Live\rVol 1/01.mp3");
    const QString cr2 = track("A/Live\rVol 1/02.mp3");
    folder.makeFolder("Albums");
    const AlbumListMaker::Summary summary = maker.make(music(), folder.path("Albums/"));
    EXPECT_EQ(summary.made, QStringList{"A - B.m3l"}) << "a folder whose tracks are all left out is no album";
    // Full paths, unlike the other lists of the summary, which hold list names.
    EXPECT_EQ(summary.leftOut, (QStringList{lf, cr1, cr2}));
    EXPECT_EQ(textlines::readFile(folder.path("Albums/A - B.m3l")), filenames::encode(kept) + "\r\n");
    const QString text = AlbumListReport(summary, folder.path("Albums/")).text();
    EXPECT_TRUE(text.contains(QStringLiteral("Tracks left out, a line break in the name (3):\n") +
                              AlbumListReport::shown(lf)))
        << text.toStdString();
    // The break is shown as a visible arrow sign, so that a name takes one line in the report.
    EXPECT_TRUE(AlbumListReport::shown(lf).endsWith(QStringLiteral("02\u21b5second.mp3")));
}

// What a killed run left (hidden temporary lists of this user) goes at the next run into that folder; other
// hidden files stay, even when they look alike.
TEST_F(AlbumListMakerTreeTest, ARunRemovesTheTemporaryListsOfARunKilledBefore)
{
    track("A/B/01.mp3");
    folder.makeFolder("Albums");
    // A leading dot, the list's name and ".part-" with hexadecimal digits; ".m3l" may be in any
    // letter case. The third has a name of 200 characters and goes even without ".m3l".
    const QStringList leftovers = {".A - B.m3l.part-1a2b3c4d", ".Other.M3L.part-0", "." + QString(200, 'x') + ".part-ff"};
    // Each misses one point: digits that are not hexadecimal, another file type, no leading dot,
    // no name before ".m3l", nine digits where eight are the longest removed above, and no
    // ".part-" at all.
    const QStringList theirs = {".A - B.m3l.part-xyz", ".notes.txt.part-12", "A - C.m3l.part-12", ".m3l.part-12",
                                ".A - B.m3l.part-123456789", ".keep.m3l"};
    for (const QString& name : leftovers + theirs)
        folder.writeFile("Albums/" + name, "x");
    // Its name fits the pattern, but it is a symbolic link and not a file a run wrote, so it has
    // to stay.
    const QString linked = folder.path("Albums/.Linked.m3l.part-abc");
    ASSERT_EQ(::symlink("A - B.m3l", linked.toLocal8Bit().constData()), 0);

    EXPECT_EQ(maker.make(music(), folder.path("Albums/")).made, QStringList{"A - B.m3l"});
    QStringList expected = theirs;
    expected << "A - B.m3l" << ".Linked.m3l.part-abc";
    // Both sides are sorted alike, so only which files remain is compared, not the order of the
    // listing.
    expected.sort();
    QStringList there = folderlisting::files(folder.path("Albums"), {}, folderlisting::Hidden::Listed);
    there.sort();
    EXPECT_EQ(there, expected);
}

TEST(AlbumListReportTest, ShowsCountsAndAScreenfulOfNamesAndListsEveryNameLineByLine)
{
    AlbumListMaker::Summary summary;
    summary.made = {"New.m3l"};
    summary.failed = {"Bad.m3l"};
    // Far more names than the text shows, so that the cut falls inside this group.
    for (int i = 0; i < 3000; ++i)
        summary.leftAlone.append(QStringLiteral("Old %1.m3l").arg(i));
    const AlbumListReport report(summary, "/albums/");
    const QString text = report.text();
    EXPECT_TRUE(text.startsWith("Made 1 album list in /albums/.\n\nCould not be written (1):\nBad.m3l\n\n"
                                "Left alone, already there (3000):\nOld 0.m3l\n"))
        << text.toStdString();
    // Groups share one allowance of 20 names: "Bad.m3l" takes one, "Old 0" to "Old 18" the other
    // 19, and 3000 - 19 leaves 2981. The list that was made is counted but not named.
    EXPECT_TRUE(text.endsWith("Old 18.m3l\n... and 2981 more")) << text.toStdString();
    EXPECT_EQ(text.count(".m3l"), AlbumListReport::kNamesShown);
    EXPECT_TRUE(report.namesLeftOut());

    // Two headings, one failed list and 3000 left alone. Lines count from 0, so 3002 is the last,
    // and asking for one beyond it gives an empty text. Nothing is cut here, unlike in text().
    ASSERT_EQ(report.lineCount(), 2 + 1 + 3000);
    EXPECT_EQ(report.line(0), "Could not be written (1):");
    EXPECT_EQ(report.line(1), "Bad.m3l");
    EXPECT_EQ(report.line(2), "Left alone, already there (3000):");
    EXPECT_EQ(report.line(3002), "Old 2999.m3l");
    EXPECT_EQ(report.line(3003), "");

    // One failed and 19 left alone make exactly 20, which still fit.
    summary.leftAlone.resize(19);
    EXPECT_FALSE(AlbumListReport(summary, "/albums/").namesLeftOut());
}

TEST(NewFileTest, WritesANewFileAndNeverReplacesOne)
{
    AlbumTestFolder folder;
    const QString path = folder.path("list.m3l");
    EXPECT_EQ(newfile::write(path, "one\r\n"), newfile::Outcome::Written);
    // The second write must report the name as taken and leave the first content in place, which
    // the read below confirms.
    EXPECT_EQ(newfile::write(path, "two\r\n"), newfile::Outcome::AlreadyThere);
    EXPECT_EQ(textlines::readFile(path), QByteArray("one\r\n"));
    // A dangling link holds the name too: writing through it would make a file elsewhere.
    ASSERT_EQ(::symlink("nowhere", folder.path("link.m3l").toLocal8Bit().constData()), 0);
    EXPECT_EQ(newfile::write(folder.path("link.m3l"), "x"), newfile::Outcome::AlreadyThere);
    EXPECT_EQ(newfile::write(folder.path("missing/list.m3l"), "x"), newfile::Outcome::Failed);
    // QDir::System is needed for the dangling link to be listed. Two entries, the list and the
    // link, mean that no temporary file stayed and that "nowhere" was not made.
    EXPECT_EQ(QDir(folder.root()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

TEST(NewFileTest, ABatchNamesItsFilesOnlyAtCommitAndNeverOverAFileMadeMeanwhile)
{
    AlbumTestFolder folder;
    {
        // In a block of its own, so that the batch is destroyed before the folder is checked.
        newfile::Batch batch;
        batch.add(folder.path("a.m3l"), "a\r\n");
        batch.add(folder.path("b.m3l"), "b\r\n");
        // add() gives no sign of the failure here; it comes out in the results of commit().
        batch.add(folder.path("missing/c.m3l"), "c\r\n");
        EXPECT_FALSE(QFileInfo::exists(folder.path("a.m3l"))) << "named before commit";
        folder.writeFile("b.m3l", "theirs"); // made by someone else between the write and the naming
        // One outcome for each add(), in the order they were added; a failure or a taken name does
        // not stop the others.
        EXPECT_EQ(batch.commit(),
                  (std::vector<newfile::Outcome>{newfile::Outcome::Written, newfile::Outcome::AlreadyThere,
                                                 newfile::Outcome::Failed}));
        batch.add(folder.path("dropped.m3l"), "x"); // never committed
    }
    EXPECT_EQ(textlines::readFile(folder.path("a.m3l")), QByteArray("a\r\n"));
    EXPECT_EQ(textlines::readFile(folder.path("b.m3l")), QByteArray("theirs"));
    // Hidden files are listed too, so this also proves that the batch left no temporary file
    // behind, neither for the name already taken nor for the one dropped without a commit.
    EXPECT_EQ(folderlisting::files(folder.root(), {}, folderlisting::Hidden::Listed), (QStringList{"a.m3l", "b.m3l"}));
}

class AlbumListJobTest : public ::testing::Test {
protected:
    AlbumTestFolder folder;

    void makeTree(int albums)
    {
        // One track to an artist, so the number of lists a run makes equals `albums`.
        for (int i = 0; i < albums; ++i)
            folder.writeFile(QStringLiteral("Music/Artist %1/Album/01.mp3").arg(i), "x");
        folder.makeFolder("Albums");
    }
};

TEST_F(AlbumListJobTest, ReportsTheSummaryOfItsRunOnTheUiThread)
{
    makeTree(3);
    AlbumListJob job;
    QSignalSpy finished(&job, &AlbumListJob::finished);
    // The number returned comes back as the signal's first argument, which lets a receiver tell
    // one run's report from another's.
    const quint64 run = job.start(folder.path("Music"), folder.path("Albums/"));
    EXPECT_TRUE(job.isRunning());
    // Waiting runs the event loop, through which the worker's result reaches this thread; without
    // it the signal would not arrive.
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(finished.first().at(0).value<quint64>(), run);
    EXPECT_EQ(finished.first().at(1).toString(), folder.path("Albums/"));
    EXPECT_EQ(finished.first().at(2).value<AlbumListMaker::Summary>().made.size(), 3);
    EXPECT_FALSE(job.isRunning());
    EXPECT_EQ(QDir(folder.path("Albums")).entryList(QDir::Files).size(), 3);
}

TEST_F(AlbumListJobTest, ACancelledOrReplacedRunReportsNothingAndTheJobMayGoWhileRunning)
{
    // Many albums, to make it likely that a run is still going when it is cancelled or its job
    // destroyed.
    makeTree(200);
    AlbumListJob job;
    QSignalSpy finished(&job, &AlbumListJob::finished);
    job.start(folder.path("Music"), folder.path("Albums/"));
    job.cancel();
    // A second run into another folder replaces the first; only it reports.
    folder.makeFolder("Other");
    // Started without waiting for the cancelled run, so both may be under way at once. The number
    // it returns is what tells below whose report arrived.
    const quint64 second = job.start(folder.path("Music/Artist 1"), folder.path("Other/"));
    ASSERT_TRUE(finished.wait(10000));
    // The first report alone proves little, as the cancelled run may end later and report then.
    // Counting signals makes sense only once no run is left.
    ASSERT_TRUE(QTest::qWaitFor([&] { return job.runsUnderWay() == 0; }, 10000)) << "the first run's end came back too";
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.first().at(0).value<quint64>(), second);

    // Destroyed in the middle of a run: it stops the run and waits for it, with nothing left to report.
    auto running = std::make_unique<AlbumListJob>();
    QSignalSpy never(running.get(), &AlbumListJob::finished);
    running->start(folder.path("Music"), folder.path("Other/"));
    // Returns only when the run has ended, so the worker cannot touch a job that is gone.
    running.reset();
    // Delivers whatever is still queued, so that a report posted just before the job went would be
    // counted on the next line.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(never.size(), 0);
}

} // namespace
