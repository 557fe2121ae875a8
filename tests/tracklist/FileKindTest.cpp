// What a name from outside stands for, by its ending in any letter case, a folder whatever its name.
#include "tracklist/opening/FileKind.h"

#include "ListFixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(FileKind, ByEndingInAnyCaseAndAFolderWhateverItsName)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkpath("music") && root.mkpath("Best.MP3"));
    for (const char* name : {"a.mp3", "B.WAV", "c.Wav", "rock.m3l", "ROCK.M3L", "mix.m3U", "mix.M3U8", "notes.txt"})
        writeTestFile(root, name, "");
    using opening::FileKind;
    struct Case {
        const char* name;
        FileKind kind;
    };
    const Case cases[] = {
        {"a.mp3", FileKind::Track},       {"B.WAV", FileKind::Track},       {"c.Wav", FileKind::Track},
        {"rock.m3l", FileKind::PlayList}, {"ROCK.M3L", FileKind::PlayList}, {"mix.m3U", FileKind::OtherPlayerList},
        {"mix.M3U8", FileKind::OtherPlayerList},  {"music", FileKind::Folder},      {"music/", FileKind::Folder},
        {"Best.MP3", FileKind::Folder}, // a folder, whatever its name ends in
        {"gone.Mp3", FileKind::Track},  // missing: what its ending says; the probe finds it is not there
        {"gone", FileKind::Other},      // missing, no known ending
        {"notes.txt", FileKind::Other}, // a file of another type
        {"a.mp3\"", FileKind::Other},   // a quoted name ends in a quote
    };
    for (const Case& c : cases)
        EXPECT_EQ(opening::fileKind(dir.filePath(c.name)), c.kind) << c.name;
    EXPECT_EQ(opening::kindByEnding(dir.filePath("Best.MP3")), FileKind::Track) << "the ending alone looks at no disk";
}

} // namespace
