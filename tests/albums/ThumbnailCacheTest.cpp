// The shared thumbnail cache on disk and the cover pictures made through it and through memory.
#include "albums/ThumbnailCache.h"
#include "albums/CoverPictures.h"

#include "AlbumTestFolder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QImageReader>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QImage filled(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Compares only the centre pixel and allows 12 steps per channel, because saving as JPEG changes
// colours slightly. A null image ends this helper but not the calling test, which goes on to its
// next check.
void expectColour(const QImage& image, const QColor& colour)
{
    ASSERT_FALSE(image.isNull());
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    EXPECT_NEAR(centre.red(), colour.red(), 12);
    EXPECT_NEAR(centre.green(), colour.green(), 12);
    EXPECT_NEAR(centre.blue(), colour.blue(), 12);
}

void setModified(const QString& path, qint64 secondsSince1970)
{
    // setFileTime() needs an open file, and ReadWrite opens it without emptying it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(secondsSince1970), QFileDevice::FileModificationTime));
}

TEST(ThumbnailCacheTest, NamesThumbnailsByTheMd5OfTheEscapedFileUri)
{
    // The example the thumbnail cache's own documentation gives.
    EXPECT_EQ(QFileInfo(ThumbnailCache("/c").thumbnailPath("/home/jens/photos/me.png", ThumbnailCache::Flavour::Normal))
                  .fileName(),
              "c6ee772d9e49320e97ec29a7eb5b1697.png");
    EXPECT_EQ(ThumbnailCache("/c").thumbnailPath("/a.jpg", ThumbnailCache::Flavour::Large).left(20),
              "/c/thumbnails/large/");
    // The URI is what gets hashed, so any difference in escaping would lead to another thumbnail
    // name. Space, brackets, "#", "?" and "%" are escaped, and a letter outside ASCII is escaped
    // byte by byte in UTF-8, while characters such as "&", "(" and "'" stay. The path is tidied
    // first: "/m//x/../f.jpg" becomes "/m/f.jpg".
    const struct {
        QString path;
        QByteArray uri;
    } cases[] = {
        {"/m/A b/c.jpg", "file:///m/A%20b/c.jpg"},
        {"/m/AC&DC (Live) [1]/f.jpg", "file:///m/AC&DC%20(Live)%20%5B1%5D/f.jpg"},
        {QString::fromUtf8("/m/Caf\xc3\xa9 #1?/100%.jpg"), "file:///m/Caf%C3%A9%20%231%3F/100%25.jpg"},
        {"/m/a-b_c.d~e/x'y!,;=+$@:z.jpg", "file:///m/a-b_c.d~e/x'y!,;=+$@:z.jpg"},
        {"/m//x/../f.jpg", "file:///m/f.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThumbnailCache::fileUri(c.path), c.uri) << c.path.toStdString();
}

TEST(ThumbnailCacheTest, SizesAndFlavours)
{
    using F = ThumbnailCache::Flavour;
    EXPECT_EQ(ThumbnailCache::flavourFor({100, 100}), F::Normal);
    EXPECT_EQ(ThumbnailCache::flavourFor({128, 128}), F::Normal);
    // The longer side decides: 200 is over the 128 of the normal flavour, though 100 would fit.
    EXPECT_EQ(ThumbnailCache::flavourFor({200, 100}), F::Large);
    // The picture is fitted into a square of 128 or 256 with its proportions kept, so 3000 by 1500
    // becomes 128 by 64. It is not enlarged: 100 by 50 stays as it is. For 4000 by 10 the height
    // would come to 0.32 and is held at 1. An invalid size stays invalid.
    const struct {
        QSize original;
        F flavour;
        QSize thumbnail;
    } cases[] = {
        {{3000, 3000}, F::Normal, {128, 128}}, {{3000, 1500}, F::Normal, {128, 64}},
        {{1500, 3000}, F::Large, {128, 256}},  {{100, 50}, F::Normal, {100, 50}},
        {{4000, 10}, F::Normal, {128, 1}},     {{}, F::Normal, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThumbnailCache::thumbnailSize(c.original, c.flavour), c.thumbnail);
}

TEST(ThumbnailCacheTest, DefaultCacheHomeFollowsXdgCacheHome)
{
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", "/tmp/somewhere");
    EXPECT_EQ(ThumbnailCache::defaultCacheHome(), "/tmp/somewhere");
    qputenv("XDG_CACHE_HOME", "relative/is/ignored");
    EXPECT_EQ(ThumbnailCache::defaultCacheHome(), QDir::homePath() + "/.cache");
    qputenv("XDG_CACHE_HOME", saved);
}

TEST(ThumbnailCacheTest, WritesThumbnailsOthersCanReadAndReadsOnlyCurrentOnes)
{
    QTemporaryDir home;
    const ThumbnailCache cache(home.path());
    const QString source = "/music/Album/cover.jpg";
    const auto normal = ThumbnailCache::Flavour::Normal;
    ASSERT_TRUE(cache.write(source, 1700000000, normal, filled({128, 64}, Qt::red)));

    const QString file = cache.thumbnailPath(source, normal);
    QImageReader reader(file);
    EXPECT_EQ(reader.format(), "png");
    const QImage written = reader.read();
    // These two texts let a later read tell whose thumbnail this is and which state of the source
    // file it shows.
    EXPECT_EQ(written.text("Thumb::URI"), "file:///music/Album/cover.jpg");
    EXPECT_EQ(written.text("Thumb::MTime"), "1700000000");
    // Qt reports the rights of the current user in separate bits beside those of the owner. The
    // mask drops them and keeps owner, group and other, so the comparison shows that group and
    // other have no rights at all.
    const auto ownerGroupOther = [](const QString& path) { return QFile::permissions(path) & 0x7077; };
    EXPECT_EQ(ownerGroupOther(file), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(ownerGroupOther(home.path() + "/thumbnails/normal"),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A read succeeds only if path, time and flavour all match what was written; even one second's
    // difference in the time is a miss.
    expectColour(cache.read(source, 1700000000, normal), Qt::red);
    EXPECT_TRUE(cache.read(source, 1700000001, normal).isNull()) << "the file changed since";
    EXPECT_TRUE(cache.read(source, 1700000000, ThumbnailCache::Flavour::Large).isNull());
    EXPECT_TRUE(cache.read("/music/Other/cover.jpg", 1700000000, normal).isNull());

    // A thumbnail whose URI names another file (a clash, or a damaged cache) is not taken.
    QFile::copy(file, cache.thumbnailPath("/music/Other/cover.jpg", normal));
    EXPECT_TRUE(cache.read("/music/Other/cover.jpg", 1700000000, normal).isNull());

    // Rewriting replaces it and leaves no temporary file behind.
    ASSERT_TRUE(cache.write(source, 1700000001, normal, filled({128, 64}, Qt::blue)));
    expectColour(cache.read(source, 1700000001, normal), Qt::blue);
    // The two files are the rewritten thumbnail and the copy made above; a temporary file left
    // behind would make a third.
    EXPECT_EQ(QDir(home.path() + "/thumbnails/normal").entryList(QDir::Files).size(), 2);

    // Pictures inside the cache are not thumbnailed in turn.
    EXPECT_FALSE(cache.write(file, 1700000000, normal, filled({128, 64}, Qt::red)));
}

TEST(ThumbnailCacheTest, ChangesOnlyTheFoldersItMakes)
{
    const auto normal = ThumbnailCache::Flavour::Normal;
    const auto modeOf = [](const QString& path) {
        // stat() follows links, so for a linked folder this is the mode of its target.
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
        return info.st_mode & 07777;
    };
    // mkpath() creates folders under the process's umask, so the exact mode is set afterwards.
    // Only the last folder of the path gets it.
    const auto makeFolder = [](const QString& path, mode_t mode) {
        ASSERT_TRUE(QDir().mkpath(path));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    };

    // Nothing there yet: every folder made is its owner's alone.
    {
        QTemporaryDir home;
        const QString cacheHome = home.path() + "/new/cache";
        ASSERT_TRUE(ThumbnailCache(cacheHome).write("/m/a.jpg", 1, normal, filled({8, 8}, Qt::red)));
        EXPECT_EQ(modeOf(cacheHome), 0700u);
        EXPECT_EQ(modeOf(cacheHome + "/thumbnails"), 0700u);
        EXPECT_EQ(modeOf(cacheHome + "/thumbnails/normal"), 0700u);
    }
    // A thumbnails folder someone else made, or a link to one, keeps its mode; only "normal" is new.
    for (const bool throughLink : {false, true}) {
        QTemporaryDir home;
        // QTemporaryDir makes its folder with mode 0700. Opening it to 0755 first makes it visible
        // if the cache were to tighten it.
        makeFolder(home.path(), 0755);
        const QString shared = home.path() + (throughLink ? "/elsewhere" : "/thumbnails");
        makeFolder(shared, 0755);
        if (throughLink) {
            ASSERT_EQ(::symlink(QFile::encodeName(shared).constData(),
                                QFile::encodeName(home.path() + "/thumbnails").constData()),
                      0);
        }
        ASSERT_TRUE(ThumbnailCache(home.path()).write("/m/a.jpg", 1, normal, filled({8, 8}, Qt::red)));
        EXPECT_EQ(modeOf(shared), 0755u) << "through a link: " << throughLink;
        EXPECT_EQ(modeOf(shared + "/normal"), 0700u);
        EXPECT_EQ(modeOf(home.path()), 0755u) << "the cache home is not touched";
    }
    // An existing "normal" folder is used as it stands.
    {
        QTemporaryDir home;
        // 0750 is not the mode the cache gives to its own folders, so a reset to 0700 would show.
        makeFolder(home.path() + "/thumbnails/normal", 0750);
        ASSERT_TRUE(ThumbnailCache(home.path()).write("/m/a.jpg", 1, normal, filled({8, 8}, Qt::red)));
        EXPECT_EQ(modeOf(home.path() + "/thumbnails/normal"), 0750u);
    }
}

TEST(ThumbnailCacheTest, APipeUnderAThumbnailsNameIsNoThumbnailAndDoesNotBlock)
{
    QTemporaryDir home;
    const ThumbnailCache cache(home.path());
    const auto normal = ThumbnailCache::Flavour::Normal;
    ASSERT_TRUE(QDir().mkpath(home.path() + "/thumbnails/normal"));
    const QByteArray pipe = QFile::encodeName(cache.thumbnailPath("/m/a.jpg", normal));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);

    // The read runs on its own thread so that the test can give up waiting after ten seconds. The
    // future's destructor waits for that thread, so a blocked reader has to be released before the
    // test can return.
    auto reading = std::async(std::launch::async, [&] { return cache.read("/m/a.jpg", 1, normal); });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Opening the pipe for writing too lets the blocked reader go, so the test can end.
        const int writer = ::open(pipe.constData(), O_RDWR | O_NONBLOCK);
        ::close(writer);
        ADD_FAILURE() << "reading a pipe blocked";
    }
    EXPECT_TRUE(reading.get().isNull());
}

// Gives each test its own music folder, cache home and CoverPictures, so nothing remembered in
// memory or on disk carries over from one test to the next. Members are initialised in the order
// they are declared: home must stay before cache, and cache before pictures.
class CoverPicturesTest : public ::testing::Test {
protected:
    AlbumTestFolder folder;
    QTemporaryDir home;
    ThumbnailCache cache{home.path()};
    CoverPictures pictures{cache};
    // At 100 by 100 the cell falls under the normal flavour, which is why most tests look for that
    // one.
    const QSize cell{100, 100};
    const ThumbnailCache::Flavour normal = ThumbnailCache::Flavour::Normal;

    // Saves a picture over any earlier one of that name and returns its full path. The time is set
    // last, because saving would otherwise leave the current time on the file.
    QString saveCover(const QString& relative, const QSize& size, const QColor& colour, qint64 mtime)
    {
        const QString path = folder.path(relative);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(filled(size, colour).save(path, "JPG"));
        setModified(path, mtime);
        return path;
    }
};

TEST_F(CoverPicturesTest, DecodesOnceStoresAThumbnailAndRemakesItWhenTheFileChanges)
{
    // The 600 by 300 picture is stored as a 128 by 64 thumbnail, and what is shown is stretched to
    // 100 by 100 without regard to its shape.
    const QString path = saveCover("Album/cover.jpg", {600, 300}, Qt::red, 1600000000);
    const QImage first = pictures.picture({path}, cell);
    EXPECT_EQ(first.size(), cell); // stretched to fill the cell
    expectColour(first, Qt::red);

    const QImage stored = cache.read(path, 1600000000, normal);
    EXPECT_EQ(stored.size(), QSize(128, 64)); // the thumbnail keeps the picture's proportions
    expectColour(stored, Qt::red);

    // A second look comes from memory: a thumbnail changed on disk meanwhile is not read.
    ASSERT_TRUE(cache.write(path, 1600000000, normal, filled({128, 64}, Qt::green)));
    expectColour(pictures.picture({path}, cell), Qt::red);

    // A new picture under the same name misses both caches, and its thumbnail is remade.
    saveCover("Album/cover.jpg", {600, 300}, Qt::blue, 1600000100);
    // The later modification time is what causes the miss, since path and size of the picture are
    // the same as before.
    expectColour(pictures.picture({path}, cell), Qt::blue);
    expectColour(cache.read(path, 1600000100, normal), Qt::blue);
}

TEST_F(CoverPicturesTest, TakesAThumbnailTheFileManagerMadeWithoutDecoding)
{
    const QString path = saveCover("Album/cover.jpg", {600, 600}, Qt::red, 1600000000);
    // Yellow here and red in the file itself: the colour shown tells whether the thumbnail was
    // taken or the picture decoded. It is saved directly, not through cache.write(), so both texts
    // have to be set by hand to match the file.
    QImage made = filled({128, 128}, Qt::yellow);
    made.setText("Thumb::URI", QString::fromUtf8(ThumbnailCache::fileUri(path)));
    made.setText("Thumb::MTime", "1600000000");
    QDir().mkpath(home.path() + "/thumbnails/normal");
    ASSERT_TRUE(made.save(cache.thumbnailPath(path, normal), "PNG"));

    expectColour(pictures.picture({path}, cell), Qt::yellow);
    // A larger cell takes the large flavour, which nobody made yet.
    expectColour(pictures.picture({path}, {200, 200}), Qt::red);
    // Decoding for the larger cell has also stored the large thumbnail, 600 by 600 scaled down to
    // 256 by 256.
    EXPECT_EQ(cache.read(path, 1600000000, ThumbnailCache::Flavour::Large).size(), QSize(256, 256));

    // Where only a large thumbnail exists, a small cell takes it rather than decoding again.
    const QString other = saveCover("Other/cover.jpg", {600, 600}, Qt::red, 1600000000);
    ASSERT_TRUE(cache.write(other, 1600000000, ThumbnailCache::Flavour::Large, filled({256, 256}, Qt::cyan)));
    expectColour(pictures.picture({other}, cell), Qt::cyan);
}

TEST_F(CoverPicturesTest, NothingToShowForMissingUnreadableOrSpecialFiles)
{
    folder.writeFile("Album/broken.jpg", "not a picture");
    folder.makeFolder("Album/folder.jpg");
    ASSERT_EQ(::mkfifo(folder.path("Album/pipe.jpg").toLocal8Bit().constData(), 0600), 0);
    // Each name is tried as a picture file and as a track with an embedded picture; both must give
    // a null image, and the pipe must not block.
    for (const char* name : {"Album/missing.jpg", "Album/broken.jpg", "Album/folder.jpg", "Album/pipe.jpg"}) {
        EXPECT_TRUE(pictures.picture({folder.path(name)}, cell).isNull()) << name;
        EXPECT_TRUE(pictures.picture({folder.path(name), true}, cell).isNull()) << name;
    }
    // The folder may be missing altogether, so its content is checked only if it exists.
    EXPECT_FALSE(QDir(home.path() + "/thumbnails/normal").exists() &&
                 !QDir(home.path() + "/thumbnails/normal").entryList(QDir::Files).isEmpty());

    // An unreadable picture is not decoded again while it stays as it was; once it changes, it is.
    setModified(folder.path("Album/broken.jpg"), 1600000000);
    EXPECT_TRUE(pictures.picture({folder.path("Album/broken.jpg")}, cell).isNull());
    // The file is now a good picture but keeps the time at which it last failed, so the remembered
    // failure still holds. The time alone decides this, not the content or the file size; moving
    // it on by 100 seconds below brings the picture up.
    saveCover("Album/broken.jpg", {64, 64}, Qt::green, 1600000000);
    EXPECT_TRUE(pictures.picture({folder.path("Album/broken.jpg")}, cell).isNull());
    setModified(folder.path("Album/broken.jpg"), 1600000100);
    expectColour(pictures.picture({folder.path("Album/broken.jpg")}, cell), Qt::green);
}

} // namespace
