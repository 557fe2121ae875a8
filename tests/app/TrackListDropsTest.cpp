// Files dropped on the track list: which command each dropped name reaches, which drags are taken,
// and a drop on the main window's real list commands.
#include "app/wiring/TrackListDrops.h"
#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/panels/TrackTimePanel.h"
#include "app/wiring/ListWiring.h"
#include "common/RawNames.h"
#include "files/FileNames.h"
#include "tracklist/FakeFileDialogs.h"
#include "tracklist/ListFixtures.h"
#include "tracklist/TrackListModel.h"
#include "tracklist/TrackListView.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTemporaryDir>
#include <QUrl>
#include <atomic>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QList<QUrl> localUrls(const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    return urls;
}

// Sends a drag entering the list's viewport and, when it is taken, the drop; returns whether the
// drag was taken and with which action.
struct DragResult {
    bool entered = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// A taken drop is looked at off the UI thread: this waits (bounded) until it has been carried out.
DragResult dragAndDrop(TrackListDrops& drops, QAbstractItemView& view, const QList<QUrl>& urls,
                       Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction)
{
    QSignalSpy handled(&drops, &TrackListDrops::dropHandled);
    QMimeData data;
    data.setUrls(urls);
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(view.viewport(), &enter);
    DragResult result{enter.isAccepted(), enter.dropAction()};
    if (!result.entered)
        return result;
    QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QApplication::sendEvent(view.viewport(), &drop);
    result.action = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    if (drop.isAccepted())
        EXPECT_TRUE(handled.wait(5000)) << "the drop was not carried out";
    return result;
}

class TrackListDropsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QStringList calls;

    void SetUp() override
    {
        QDir root(dir.path());
        for (const char* name : {"a.mp3", "B.WAV", "notes.txt", "sub/c.mp3", "sub/d.wav", "sub/e.txt", "sub/f.m3u"}) {
            root.mkpath(QFileInfo(root.filePath(name)).path());
            writeTestFile(root, name, "");
        }
        for (const char* name : {"rock.m3l", "mix.M3U", "other.m3u8"})
            writeTestFile(root, name, "a.mp3\r\n");
        root.mkdir("folder.mp3");
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    opening::Targets recordingTargets()
    {
        const auto call = [this](const char* what) {
            return [this, what](const QString& name) { calls.append(QString::fromLatin1(what) + ':' + name); };
        };
        const auto list = [this](const char* what) {
            return [this, what](const QString& name, const ListFileContents&) {
                calls.append(QString::fromLatin1(what) + ':' + name);
            };
        };
        opening::Targets targets{list("loadList"), call("addFile"), list("importList"),
                                 [this](const QString& folder, const QStringList& names) {
                                     calls.append("addFolderFiles:" + folder + '|' + names.join(','));
                                 },
                                 [this] { calls.append("play"); }};
        targets.appendList = [this](const ListFileContents& list) { calls.append("append:" + list.entries.join(',')); };
        targets.report = call("report");
        return targets;
    }
};

TEST_F(TrackListDropsTest, EachDroppedNameReachesItsCommandInOrder)
{
    TrackListView view;
    TrackListDrops drops(view, recordingTargets());
    EXPECT_TRUE(view.viewport()->acceptDrops());

    const DragResult result =
        dragAndDrop(drops, view, localUrls({path("a.mp3"), path("sub"), path("notes.txt"), path("B.WAV"), path("rock.m3l"),
                                     path("mix.M3U"), path("other.m3u8"), path("folder.mp3")}));
    EXPECT_TRUE(result.entered);
    EXPECT_EQ(result.action, Qt::CopyAction) << "a file manager must not move the files away";
    // A folder gives its MP3 and WAV files, as Add Dir lists them; the text file is left out; lists
    // dropped among other names are appended, so what came before them stays; a folder is a folder
    // whatever its name, and one without music is named in the status bar; nothing starts play.
    EXPECT_EQ(calls, (QStringList{"addFile:" + path("a.mp3"), "addFolderFiles:" + path("sub") + "|c.mp3,d.wav",
                                  "addFile:" + path("B.WAV"), "append:" + path("a.mp3"), "append:" + path("a.mp3"),
                                  "append:" + path("a.mp3"),
                                  "report:NOT OPENED: " + path("folder.mp3") + " (holds no MP3 or WAV files)"}));
}

// An artist's folder holds album folders only; a loop of links must not walk for ever.
TEST_F(TrackListDropsTest, ADroppedFolderAddsItsMusicAlbumByAlbumInNameOrder)
{
    QDir root(dir.path());
    for (const char* name : {"artist/b/2.mp3", "artist/b/1.wav", "artist/A/x.mp3", "artist/A/CD 2/y.mp3",
                             "artist/A/cover.jpg", "artist/empty/notes.txt"}) {
        root.mkpath(QFileInfo(root.filePath(name)).path());
        writeTestFile(root, name, "");
    }
    ASSERT_TRUE(QFile::link(path("artist"), path("artist/b/back")));
    TrackListView view;
    TrackListDrops drops(view, recordingTargets());
    dragAndDrop(drops, view, localUrls({path("artist"), path("artist/empty")}));
    EXPECT_EQ(calls, (QStringList{"addFolderFiles:" + path("artist/A") + "|x.mp3",
                                  "addFolderFiles:" + path("artist/A/CD 2") + "|y.mp3",
                                  "addFolderFiles:" + path("artist/b") + "|1.wav,2.mp3",
                                  "report:NOT OPENED: " + path("artist/empty") + " (holds no MP3 or WAV files)"}));
}

// A file manager sends a name that is not UTF-8 as percent escapes of its bytes: it must arrive as the name that opens.
TEST_F(TrackListDropsTest, NamesThatAreNotUtf8ArriveWhole)
{
    const QByteArray folder = filenames::encode(dir.path()) + "/Caf\xE9";
    const QByteArray loose = filenames::encode(dir.path()) + "/x\xE9.mp3";
    RawNames made;
    made.folder(folder);
    made.file(folder + "/\xE9t\xE9.mp3");
    made.file(loose);
    TrackListView view;
    TrackListDrops drops(view, recordingTargets());
    const QString folderUri = QString::fromLatin1(filenames::fileUri(filenames::decode(folder)));
    const QString looseUri = QString::fromLatin1(filenames::fileUri(filenames::decode(loose)));
    EXPECT_TRUE(dragAndDrop(drops, view, {QUrl(folderUri), QUrl(looseUri)}).entered);
    EXPECT_EQ(calls,
              (QStringList{"addFolderFiles:" + filenames::decode(folder) + '|' + filenames::decode("\xE9t\xE9.mp3"),
                           "addFile:" + filenames::decode(loose)}));
}

// What a drop holds is looked at off the UI thread; drops made one after another still go in in order.
TEST_F(TrackListDropsTest, DropsAreLookedAtOffTheUiThreadAndGoInInOrder)
{
    TrackListView view;
    opening::Targets targets = recordingTargets();
    std::atomic<bool> readOnUiThread = false;
    targets.readLength = [&readOnUiThread](const QString&) {
        readOnUiThread = readOnUiThread || QThread::currentThread() == QCoreApplication::instance()->thread();
        return QStringLiteral("0:01");
    };
    TrackListDrops drops(view, targets);
    QSignalSpy handled(&drops, &TrackListDrops::dropHandled);
    for (const QString& name : {path("sub"), path("a.mp3")}) {
        QMimeData data;
        data.setUrls(localUrls({name}));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        drop.ignore();
        QApplication::sendEvent(view.viewport(), &drop);
        EXPECT_TRUE(drop.isAccepted());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled.count() == 2; }, 5000));
    EXPECT_FALSE(readOnUiThread);
    EXPECT_EQ(calls, (QStringList{"addFolderFiles:" + path("sub") + "|c.mp3,d.wav", "addFile:" + path("a.mp3")}));
}

TEST_F(TrackListDropsTest, DragsWithNothingToAddAreRefused)
{
    TrackListView view;
    TrackListDrops drops(view, recordingTargets());
    struct Case {
        const char* name;
        QList<QUrl> urls;
        Qt::DropActions offered;
    };
    const Case cases[] = {
        {"only a file of another type", localUrls({path("notes.txt")}), Qt::CopyAction},
        {"a remote track", {QUrl("https://example.org/a.mp3")}, Qt::CopyAction},
        {"no URLs at all", {}, Qt::CopyAction},
        {"a track that may only be moved", localUrls({path("a.mp3")}), Qt::MoveAction},
    };
    for (const Case& c : cases) {
        const DragResult result = dragAndDrop(drops, view, c.urls, c.offered);
        EXPECT_FALSE(result.entered) << c.name;
    }
    EXPECT_EQ(calls, QStringList{});

    // A drop that arrives without an accepted entry is refused the same way.
    QMimeData data;
    data.setUrls(localUrls({path("notes.txt")}));
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(calls, QStringList{});
}

// The installed drops on the main window's list commands: a list replaces the list and names it,
// dropped tracks and folders are appended with their lengths, and no dialog is shown.
TEST_F(TrackListDropsTest, DropsOnTheMainWindowRunTheListCommands)
{
    TrackListModel model;
    MainWindow window{nullptr};
    auto* dialogs = new FakeFileDialogs;
    QStringList lengthReads;
    QStringList statusLines;
    EntryAppender entries{model};
    ListWiring wiring{window.listButtons(),
                      window.menu(),
                      entries,
                      std::unique_ptr<FileDialogs>(dialogs),
                      [&lengthReads](const QString& file) {
                          lengthReads.append(file);
                          return QStringLiteral("0:03");
                      },
                      {[&window](const QString& title) { window.setWindowTitle(title); },
                       [&window] { window.trackTime().clearTimeRemaining(); },
                       [&statusLines](const QString& line) { statusLines.append(line); }}};
    TrackListView& view = window.trackListView();
    view.setTrackList(&model);
    TrackListDrops& drops = *TrackListDrops::install(view, wiring);

    model.addEntry("/old.mp3");
    const QString list = writeTestFile(QDir(dir.path()), "set.m3u8", "\xef\xbb\xbf#EXTM3U\r\n#EXTINF:3,T\r\na.mp3\r\n");
    EXPECT_EQ(dragAndDrop(drops, view, localUrls({list})).action, Qt::CopyAction);
    EXPECT_EQ(entryTexts(model), QStringList{path("a.mp3")});
    EXPECT_EQ(window.windowTitle(), "Quorvane - [" + list + "]");

    lengthReads.clear();
    dragAndDrop(drops, view, localUrls({path("B.WAV"), path("sub")}));
    const QStringList added{path("B.WAV"), path("sub/c.mp3"), path("sub/d.wav")};
    EXPECT_EQ(entryTexts(model), QStringList{path("a.mp3")} + added);
    EXPECT_EQ(lengthReads, added);
    EXPECT_EQ(model.length(4), "0:03");

    const QString playList = writeTestFile(QDir(dir.path()), "Rock.m3l", "sub/c.mp3\r\n");
    dragAndDrop(drops, view, localUrls({playList}));
    EXPECT_EQ(entryTexts(model), QStringList{path("sub/c.mp3")});
    EXPECT_EQ(window.windowTitle(), "Quorvane - [Rock.m3l]");
    EXPECT_TRUE(dialogs->requests.empty());

    // A list that cannot be read (a pipe would block; a missing one) changes nothing, and a list among other
    // names keeps the names dropped before it.
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe.m3l")).constData(), 0600), 0);
    for (const QString& unreadable : {path("pipe.m3l"), path("gone.m3u")}) {
        dragAndDrop(drops, view, localUrls({unreadable}));
        EXPECT_EQ(entryTexts(model), QStringList{path("sub/c.mp3")}) << unreadable.toStdString();
        EXPECT_EQ(window.windowTitle(), "Quorvane - [Rock.m3l]");
    }
    EXPECT_EQ(statusLines.last(), "NOT OPENED: " + path("gone.m3u") + " (not found)");
    EXPECT_EQ(statusLines.first(), "NOT OPENED: " + path("pipe.m3l") + " (cannot be read)");
    dragAndDrop(drops, view, localUrls({path("a.mp3"), playList, path("pipe.m3l")}));
    EXPECT_EQ(entryTexts(model), (QStringList{path("sub/c.mp3"), path("a.mp3"), path("sub/c.mp3")}));
}

} // namespace
