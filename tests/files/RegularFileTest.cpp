// Special files named like tracks and lists: every reader refuses them at once instead of waiting on them.
#include "files/RegularFile.h"
#include "files/TextLines.h"
#include "lengths/Decoder.h"
#include "lengths/TrackLength.h"
#include "tags/TrackTags.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What counts is the thing the path leads to, not its name: a link is followed to its file, while
// a folder, a pipe and a device are refused despite any .mp3 ending. A missing or empty path is
// false too.
TEST(isRegularFile, OnlyFilesAndLinksToThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("a.mp3");
    QFile(file).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(file, dir.filePath("link.mp3")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.mp3"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.mp3")).constData(), 0600), 0);
    const struct {
        QString path;
        bool regular;
    } cases[] = {
        {file, true},
        {dir.filePath("link.mp3"), true},
        {dir.filePath("folder.mp3"), false},
        {dir.filePath("pipe.mp3"), false},
        {"/dev/zero", false},
        {dir.filePath("missing.mp3"), false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isRegularFile(c.path), c.regular) << c.path.toStdString();
}

// Opening a pipe for reading normally blocks until some writer opens it. No writer comes here, so
// each reader runs in its own thread and has five seconds to answer.
TEST(SpecialFiles, ReadersDoNotWaitOnANamedPipe)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        // True when the reader gave its own sign of failure: an empty text, a null decoder or no
        // value.
        std::function<bool(const QString&)> refuses;
    } readers[] = {
        {"x.mp3", [](const QString& p) { return readTrackLength(p).isEmpty(); }},
        {"y.mp3", [](const QString& p) { return media::openDecoder(QFile::encodeName(p).toStdString()) == nullptr; }},
        {"z.mp3", [](const QString& p) { return tags::readTrackTags(p).title.isEmpty(); }},
        {"x.m3l", [](const QString& p) { return !textlines::readFile(p).has_value(); }},
    };
    for (const auto& reader : readers) {
        const QString pipe = dir.filePath(reader.name);
        const QByteArray encoded = QFile::encodeName(pipe);
        ASSERT_EQ(::mkfifo(encoded.constData(), 0600), 0);
        // The future of std::async waits for its task when destroyed, so a stuck reader would hang
        // the test even without get().
        auto result = std::async(std::launch::async, reader.refuses, pipe);
        const bool answered = result.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        if (!answered) {
            // Lets a reader stuck in open() go, so the test can end and report.
            const int writer = ::open(encoded.constData(), O_WRONLY | O_NONBLOCK);
            // With O_NONBLOCK, opening for writing fails at once when nobody has the pipe open for
            // reading, hence the check. Closing the writer gives a reader end of file.
            if (writer >= 0)
                ::close(writer);
        }
        EXPECT_TRUE(answered) << reader.name << " waited on the pipe";
        EXPECT_TRUE(result.get()) << reader.name;
    }
}

} // namespace
