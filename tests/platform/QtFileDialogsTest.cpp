#include "platform/QtFileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// The first field picks the remembered file. The save and open list requests both use .M3L and so
// share one memory, while .MP3 has its own.
const FileDialogRequest kListRequest{".M3L", "Save MP3 File List", "MP3 List File (*.m3l)|*.m3l|"};
const FileDialogRequest kOpenListRequest{".M3L", "Open MP3 File List", "MP3 List File (*.m3l)|*.m3l|"};
const FileDialogRequest kAddFileRequest{".MP3", "Add MP3 File To List", "MPEG Layer 3 (*.mp3)|*.mp3|"};

// The ASSERT leaves only this helper: a failure is recorded, but the calling test runs on.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// Runs `answer` on the dialog once it is showing.
void whenDialogShows(std::function<void(QFileDialog&)> answer)
{
    // A zero timer fires at the next turn of an event loop, which here is the dialog's. Queue it
    // before the blocking call; queued after, it would come too late to close the dialog.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

void typeAndAccept(QFileDialog& dialog, const QString& name)
{
    auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    // QFileDialog makes accept() protected, while QDialog has it public. The call is virtual, so
    // the file dialog's own checks still run.
    static_cast<QDialog&>(dialog).accept(); // as the Save or Open button does
}

// As a user types a name: into the name box, which has the focus, ending with Enter. A warning the
// dialog raises instead of accepting (a file it does not find) is noted and closed, and so is the dialog.
void typeIntoNameBoxAndPressEnter(QFileDialog& dialog, const QString& name, QString& warning)
{
    auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    dialog.activateWindow();
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }, 5000));
    // Selects the name already in the box, so that the typed one replaces it instead of being
    // added to it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, name);
    ASSERT_TRUE(edit->hasFocus());
    // Must be queued before Enter is pressed: a warning box runs its own event loop inside that
    // key press, and only a timer already waiting can close it.
    QTimer::singleShot(0, &dialog, [&warning] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            warning = box->text();
            box->close();
        }
    });
    QTest::keyClick(edit, Qt::Key_Return);
    // Still visible means that Enter was not accepted. Rejecting lets the blocked open call return
    // with no file.
    if (dialog.isVisible())
        dialog.reject();
}

TEST(QtFileDialogs, FiltersBecomeQtNameFilters)
{
    // A label that already shows its pattern stays as it is. Otherwise the pattern is added in
    // brackets with spaces for semicolons, so "Lists" with *.m3l;*.m3u becomes "Lists (*.m3l
    // *.m3u)".
    EXPECT_EQ(QtFileDialogs::nameFilters("MP3 List File (*.m3l)|*.m3l|"), QStringList{"MP3 List File (*.m3l)"});
    EXPECT_EQ(QtFileDialogs::nameFilters("Wave File(*.wav)|*.wav|MPEG Layer 3 (*.mp3)|*.mp3|"),
              (QStringList{"Wave File(*.wav)", "MPEG Layer 3 (*.mp3)"}));
    EXPECT_EQ(QtFileDialogs::nameFilters("Lists|*.m3l;*.m3u|"), QStringList{"Lists (*.m3l *.m3u)"});
}

TEST(QtFileDialogs, TypedNameGetsDefaultExtensionAndIsRemembered)
{
    QTemporaryDir dir;
    QtFileDialogs dialogs;
    // old.m3l is never created; remembering it is enough to make the dialog start in its folder.
    dialogs.setFileName(".M3L", dir.filePath("old.m3l"));
    QString title, objectName, selectedFilter;
    whenDialogShows([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        objectName = dialog.objectName();
        selectedFilter = dialog.selectedNameFilter();
        EXPECT_EQ(dialog.directory().absolutePath(), QDir(dir.path()).absolutePath());
        typeAndAccept(dialog, "rock");
    });
    const std::optional<QString> chosen = dialogs.saveFileName(kListRequest);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, dir.filePath("rock.m3l")) << "the extension is added in lower case";
    // Stored under .M3L and read back under .m3l: the case of the extension does not matter to the
    // memory.
    EXPECT_EQ(dialogs.fileName(".m3l"), *chosen);
    EXPECT_EQ(title, "Save MP3 File List");
    EXPECT_EQ(objectName, "CommonDialog1");
    EXPECT_EQ(selectedFilter, "MP3 List File (*.m3l)");
}

TEST(QtFileDialogs, OpenStartsAtRememberedFileAndCancelKeepsIt)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath("a.mp3");
    QFile(existing).open(QIODevice::WriteOnly);
    QtFileDialogs dialogs;
    dialogs.setFileName(".MP3", existing);
    QStringList preselected;
    whenDialogShows([&](QFileDialog& dialog) {
        preselected = dialog.selectedFiles();
        dialog.reject();
    });
    // Cancel gives an empty optional, not an empty name.
    EXPECT_FALSE(dialogs.openFileName(kAddFileRequest));
    EXPECT_EQ(preselected, QStringList{existing});
    EXPECT_EQ(dialogs.fileName(".MP3"), existing);
}

// A command pressed through assistive technology while a dialog is open, which modality does not stop, asks
// for another: none opens over the first, the request gives nothing, and the first is answered as usual.
TEST(QtFileDialogs, ARequestWhileADialogIsOpenShowsNoSecondDialog)
{
    QTemporaryDir dir;
    QtFileDialogs dialogs;
    struct Second {
        const char* name;
        std::function<std::optional<QString>()> ask;
    };
    const Second seconds[] = {
        {"open", [&] { return dialogs.openFileName(kOpenListRequest); }},
        {"save", [&] { return dialogs.saveFileName(kListRequest); }},
        {"folder", [&] { return dialogs.folderName("Choose Music Folder", {}); }},
    };
    int secondDialogs = 0;
    for (const Second& second : seconds) {
        SCOPED_TRACE(second.name);
        std::optional<std::optional<QString>> secondAnswer;
        whenDialogShows([&](QFileDialog& first) {
            // Should a second show, it is answered and counted, so the test never hangs.
            QTimer::singleShot(0, [&secondDialogs, first = QPointer<QFileDialog>(&first)] {
                auto* other = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (first && other && other != first) {
                    ++secondDialogs;
                    other->reject();
                }
            });
            secondAnswer = second.ask();
            typeAndAccept(first, "rock");
        });
        const std::optional<QString> firstAnswer = dialogs.saveFileName(kListRequest);
        ASSERT_TRUE(secondAnswer);
        EXPECT_FALSE(*secondAnswer);
        EXPECT_EQ(secondDialogs, 0);
        ASSERT_TRUE(firstAnswer);
        EXPECT_EQ(QFileInfo(*firstAnswer).fileName(), "rock.m3l");
    }
    QApplication::processEvents();
    // Once it is closed, a dialog shows again.
    whenDialogShows([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(dialogs.folderName("Choose Music Folder", {}));
}

TEST(QtFileDialogs, EachFamilyRemembersItsOwnFileAndSaveNeverOffersAnotherKind)
{
    QTemporaryDir dir;
    const QString song = dir.filePath("song.mp3");
    touch(song);
    QtFileDialogs dialogs;
    // Typing a full path works too, and accepting it makes song the file remembered for .MP3.
    whenDialogShows([&](QFileDialog& dialog) { typeAndAccept(dialog, song); });
    ASSERT_EQ(dialogs.openFileName(kAddFileRequest), song);

    // The list family has no file yet: the save dialog must not offer the MP3 just added.
    QStringList offered;
    whenDialogShows([&](QFileDialog& dialog) {
        offered = dialog.selectedFiles();
        dialog.reject();
    });
    EXPECT_FALSE(dialogs.saveFileName(kListRequest));
    EXPECT_FALSE(offered.contains(song));

    // Nor a name of another kind remembered for the list family (a command-line argument, say).
    dialogs.setFileName(".M3L", song);
    whenDialogShows([&](QFileDialog& dialog) {
        offered = dialog.selectedFiles();
        // A remembered name of the wrong kind still counts for its folder, though not as the
        // offered name.
        EXPECT_EQ(dialog.directory().absolutePath(), QDir(dir.path()).absolutePath()) << "its folder still is";
        dialog.reject();
    });
    EXPECT_FALSE(dialogs.saveFileName(kListRequest));
    EXPECT_FALSE(offered.contains(song));
    // Neither cancelled list dialog, nor the name set for .M3L, has touched the .MP3 memory.
    EXPECT_EQ(dialogs.fileName(".MP3"), song);
}

TEST(QtFileDialogs, OpenFindsATypedNameWithTheExtensionInAnyCase)
{
    struct Case {
        // The file created, the name typed, and the name expected back, which is spelled as on
        // disk: JAZZ.m3l typed with jazz.M3L present opens jazz.M3L.
        const char* onDisk;
        const char* typed;
        const char* opened;
    };
    const Case cases[] = {
        {"jazz.M3L", "jazz", "jazz.M3L"},
        {"jazz.m3l", "jazz", "jazz.m3l"},
        {"Jazz.m3l", "jazz", "Jazz.m3l"},
        {"jazz.m3l", "jazz.m3l", "jazz.m3l"},
        {"jazz.M3L", "JAZZ.m3l", "jazz.M3L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onDisk + std::string(" typed as ") + c.typed);
        QTemporaryDir dir;
        touch(dir.filePath(c.onDisk));
        QtFileDialogs dialogs;
        // x.m3l does not exist; it only points the dialog at the temporary folder.
        dialogs.setFileName(".M3L", dir.filePath("x.m3l"));
        QString warning;
        whenDialogShows([&](QFileDialog& dialog) { typeIntoNameBoxAndPressEnter(dialog, c.typed, warning); });
        const std::optional<QString> opened = dialogs.openFileName(kOpenListRequest);
        // An empty warning shows that the dialog took the name at the first Enter, with no message
        // box in between.
        EXPECT_EQ(warning, "");
        ASSERT_TRUE(opened);
        EXPECT_EQ(QFileInfo(*opened).fileName(), c.opened);
        EXPECT_EQ(dialogs.fileName(".m3l"), *opened) << "the file opened is the one remembered";
    }
}

TEST(QtFileDialogs, AddFileFindsATypedTrackNameAndStillRefusesAMissingOne)
{
    QTemporaryDir dir;
    touch(dir.filePath("Song.MP3"));
    QtFileDialogs dialogs;
    dialogs.setFileName(".MP3", dir.filePath("x.mp3"));
    QString warning;
    whenDialogShows([&](QFileDialog& dialog) { typeIntoNameBoxAndPressEnter(dialog, "song", warning); });
    EXPECT_EQ(dialogs.openFileName(kAddFileRequest), dir.filePath("Song.MP3"));
    EXPECT_EQ(warning, "");

    // The refusal must name gone.mp3, not gone, which shows that the default extension was added
    // before the file was looked for.
    whenDialogShows([&](QFileDialog& dialog) { typeIntoNameBoxAndPressEnter(dialog, "gone", warning); });
    EXPECT_FALSE(dialogs.openFileName(kAddFileRequest));
    EXPECT_TRUE(warning.contains("gone.mp3")) << warning.toStdString();
}

// The folder dialog takes the folder highlighted in it, else the one open in it, and says which by its full path.
TEST(QtFileDialogs, FolderDialogTakesTheHighlightedFolderAndShowsItsPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Albums"));
    QtFileDialogs dialogs;
    QString shownOpen;
    QString shownHighlighted;
    whenDialogShows([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.directory().absolutePath(), QDir(dir.path()).absolutePath()) << "starts where asked";
        auto* taken = dialog.findChild<QLabel*>("folderTaken");
        ASSERT_NE(taken, nullptr);
        shownOpen = taken->text();
        dialog.selectFile(QDir(dir.path()).filePath("Albums")); // as a click on it in the list does
        shownHighlighted = taken->text();
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(dialogs.folderName("Choose Album Folder", dir.path()), QDir(dir.path()).filePath("Albums"));
    EXPECT_EQ(shownOpen, "Folder: " + dir.path());
    EXPECT_EQ(shownHighlighted, "Folder: " + QDir(dir.path()).filePath("Albums"));

    // Nothing highlighted: the open folder; with no start folder given, the one chosen last.
    whenDialogShows([](QFileDialog& dialog) { static_cast<QDialog&>(dialog).accept(); });
    EXPECT_EQ(dialogs.folderName("Choose Album Folder", {}), QDir(dir.path()).filePath("Albums"));
}

} // namespace
