/*
 * Checks finding files in a folder by names whose letter case may differ, against real files in
 * temporary folders. One test runs a table of folder contents through findFile; the other asks
 * findFiles for several names at once and adds links, a missing folder and an empty name. Both
 * expect full paths spelled as on disk, and an empty string where nothing fits. Some folders hold
 * names that differ only in case, so the tests need a case-sensitive file system.
 */
#include "files/AnyCaseName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(AnyCaseName, FindsANameInAnyCaseTheExactOneFirst)
{
    const struct {
        const char* name;
        QStringList files;
        QStringList folders;
        QString found; // empty: none
    } cases[] = {
        {"cover.jpg", {"cover.jpg"}, {}, "cover.jpg"},
        {"cover.jpg", {"Cover.jpg"}, {}, "Cover.jpg"},
        {"cover_small.bmp", {"Cover_Small.BMP", "cover.bmp"}, {}, "Cover_Small.BMP"},
        {"cover.jpg", {"COVER.JPG", "cover.jpg", "Cover.jpg"}, {}, "cover.jpg"},
        {"cover.jpg", {"Cover.jpg", "COVER.JPG"}, {}, "COVER.JPG"}, // no exact name: the first by name
        {"cover.jpg", {"COVER.JPG"}, {"cover.jpg"}, "COVER.JPG"},   // a folder bearing the name is no file
        {"cover.jpg", {}, {"Cover.jpg"}, ""},
        {"cover.jpg", {"cover.jpeg", "xcover.jpg"}, {}, ""},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        for (const QString& file : c.files)
            ASSERT_TRUE(QFile(dir.filePath(file)).open(QIODevice::WriteOnly));
        for (const QString& folder : c.folders)
            ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
        // Kept apart because filePath of an empty name gives the folder's own path, not an empty
        // string.
        const QString expected = c.found.isEmpty() ? QString() : dir.filePath(c.found);
        EXPECT_EQ(anycase::findFile(dir.path(), c.name), expected)
            << c.name << " among " << c.files.join(' ').toStdString();
        EXPECT_EQ(anycase::findFile(dir.path() + '/', c.name), expected) << "a folder ending in /";
    }
}

TEST(AnyCaseName, AnswersEachNameOfOneFolderAndFollowsLinks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile(dir.filePath("FOLDER.JPG")).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(dir.filePath("FOLDER.JPG"), dir.filePath("Front.Jpg")));
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath("COVER.PNG"))); // a dangling link is no file
    // Answers stand in the order of the names asked; a name without a file keeps its place as an
    // empty string.
    EXPECT_EQ(anycase::findFiles(dir.path(), {"folder.jpg", "front.jpg", "cover.png"}),
              (QStringList{dir.filePath("FOLDER.JPG"), dir.filePath("Front.Jpg"), QString()}));
    EXPECT_EQ(anycase::findFile(dir.filePath("no such folder"), "folder.jpg"), QString());
    EXPECT_EQ(anycase::findFile(dir.path(), ""), QString());
}

} // namespace
