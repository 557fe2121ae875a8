/*
 * Checks how the album folder's text is stored, joined with a file name and listed, and how a file
 * name becomes a display name. The first three tests compare strings only; the last builds a real
 * folder through AlbumTestFolder, since listing depends on what kind of entry each name is.
 */
#include "albums/AlbumFolder.h"

#include "AlbumTestFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(AlbumFolderTest, ChosenFolderIsStoredWithOneClosingSeparator)
{
    const struct {
        const char* chosen;
        const char* stored;
    } cases[] = {{"/", "/"}, {"/music/albums", "/music/albums/"}, {"/music/albums/", "/music/albums/"}};
    // The chosen path is printed on failure, because the cases share one expectation.
    for (const auto& c : cases)
        EXPECT_EQ(albumfolder::fromChosenFolder(c.chosen), QString(c.stored)) << c.chosen;
}

TEST(AlbumFolderTest, FilePathJoinsFolderAndName)
{
    const struct {
        const char* folder;
        const char* expected;
    } cases[] = {
        {"/music/albums/", "/music/albums/Rock.m3l"},
        {"/music/albums", "/music/albums/Rock.m3l"}, // a hand-edited folder without its "/"
        {"/", "/Rock.m3l"},
        {"", "Rock.m3l"}, // no folder chosen: relative to the current directory
    };
    for (const auto& c : cases)
        EXPECT_EQ(albumfolder::filePath(c.folder, "Rock.m3l"), QString(c.expected)) << c.folder;
}

TEST(AlbumFolderTest, DisplayNameDropsTheExtension)
{
    EXPECT_EQ(albumfolder::displayName("My Album.m3l"), "My Album");
    EXPECT_EQ(albumfolder::displayName("Live.M3L"), "Live");
    // Shorter than the four characters of an extension, so nothing is left to show.
    EXPECT_EQ(albumfolder::displayName("ab"), "");
}

TEST(AlbumFolderTest, ListsOnlyPlaylistFilesSortedByNameIgnoringCase)
{
    AlbumTestFolder folder;
    // Mixed case checks both the extension match and the sort; the last three names must be left
    // out, for a wrong ending or a leading dot.
    for (const char* name : {"gamma.m3l", "Beta.M3L", "alpha.m3l", "notes.txt", "alpha.m3l.bak", ".hidden.m3l"})
        folder.writeFile(QString("albums/") + name);
    folder.makeFolder("albums/folder.m3l");
    // A folder and a pipe with matching names must be left out too: only regular files count as
    // albums.
    ASSERT_EQ(::mkfifo(folder.path("albums/pipe.m3l").toLocal8Bit().constData(), 0600), 0);

    // A case-sensitive sort would put "Beta.M3L" first, as capitals come before small letters.
    const QStringList expected{"alpha.m3l", "Beta.M3L", "gamma.m3l"};
    EXPECT_EQ(albumfolder::listAlbums(folder.path("albums/")), expected);
    EXPECT_EQ(albumfolder::listAlbums(folder.path("albums")), expected);
    EXPECT_TRUE(albumfolder::listAlbums(folder.path("missing/")).isEmpty());
}

} // namespace
