// The list commands on the main window's buttons and menu items.
#include "app/wiring/ListWiring.h"
#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/panels/TrackTimePanel.h"
#include "common/Controls.h"
#include "files/TextLines.h"
#include "tracklist/AddFolderWindow.h"
#include "tracklist/FakeFileDialogs.h"
#include "tracklist/ListFixtures.h"
#include "tracklist/TrackListModel.h"
#include "tracklist/TrackListView.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Members are built in this order and destroyed in reverse: the wiring comes last because it is
// built from the ones above and its functions use them. Tests work the window's controls and read
// the results from the model, the title and the records kept here.
class ListWiringTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TrackListModel model;
    EntryAppender entries{model};
    MainWindow window{nullptr};
    // Handed over to the wiring below through a unique_ptr; the raw pointer stays here so that
    // tests can set the answers and read the kinds of dialog asked for. It must not be deleted
    // here.
    FakeFileDialogs* dialogs = new FakeFileDialogs;
    QStringList lengthReads;
    // Starts true and is and-ed at each read, so one read without the wait cursor leaves it false
    // for good. With no reads it stays true, so the test that uses it also checks lengthReads.
    bool busyDuringEveryRead = true;
    ListWiring wiring{window.listButtons(),
                      window.menu(),
                      entries,
                      std::unique_ptr<FileDialogs>(dialogs),
                      [this](const QString& path) {
                          lengthReads.append(path);
                          const QCursor* cursor = QGuiApplication::overrideCursor();
                          busyDuringEveryRead = busyDuringEveryRead && cursor && cursor->shape() == Qt::WaitCursor;
                          return QStringLiteral("0:07");
                      },
                      {[this](const QString& title) { window.setWindowTitle(title); },
                       [this] { window.trackTime().clearTimeRemaining(); }}};

    void SetUp() override { control<TrackListView>(window, "ListView1")->setTrackList(&model); }

    QString file(const QString& name, const QByteArray& bytes) { return writeTestFile(QDir(dir.path()), name, bytes); }
    QStringList texts() const { return entryTexts(model); }
};

TEST_F(ListWiringTest, ButtonAndMenuItemOfEachCommandDoTheSame)
{
    const QString rock = file("Rock.m3l", "a.mp3\r\n");
    for (const bool byMenu : {false, true}) {
        const auto press = [byMenu](QPushButton* button, QAction* item) {
            if (byMenu)
                item->trigger();
            else
                button->click();
        };
        // Both passes start from the same list and title, so the second cannot pass on what the
        // first left behind.
        model.clear();
        window.setWindowTitle("Quorvane");
        const QString saved = dir.filePath(byMenu ? "menu.m3l" : "button.m3l");
        // Taken one per dialog, in this order: the list to load, the file to add, the name to save
        // under.
        dialogs->answers = {rock, "/m/b.mp3", saved};

        press(control<QPushButton>(window, "Command2"), control<QAction>(window, "mnuopen")); // Load List
        EXPECT_EQ(window.windowTitle(), "Quorvane - [Rock.m3l]");
        press(control<QPushButton>(window, "Command8"), control<QAction>(window, "mnuaddfile")); // Add File
        // The list's relative a.mp3 gets the list's folder in front; the absolute path is kept as
        // it is.
        EXPECT_EQ(texts(), (QStringList{dir.filePath("a.mp3"), "/m/b.mp3"}));
        EXPECT_EQ(model.length(2), "0:07");
        press(control<QPushButton>(window, "Command5"), control<QAction>(window, "mnusave")); // Save List
        EXPECT_EQ(window.windowTitle(), byMenu ? "Quorvane - [menu.m3l]" : "Quorvane - [button.m3l]");
        EXPECT_EQ(textlines::readFile(saved), (dir.filePath("a.mp3") + "\r\n/m/b.mp3\r\n").toUtf8());
        press(control<QPushButton>(window, "Command6"), control<QAction>(window, "mnunew")); // New List
        EXPECT_EQ(model.count(), 0);
        // Three dialogs for four commands: New List asks nothing. The record is cleared afterwards
        // since it grows from pass to pass.
        EXPECT_EQ(dialogs->kinds, (QStringList{"open", "open", "save"}));
        dialogs->kinds.clear();
    }
}

TEST_F(ListWiringTest, CancelOfEveryDialogAndOfAddDirChangesNothing)
{
    model.addEntry("/keep.mp3");
    window.setWindowTitle("Quorvane - [Keep.m3l]");
    // No answers are queued, so each dialog returns as if cancelled.
    for (QPushButton* button : {control<QPushButton>(window, "Command2"), control<QPushButton>(window, "Command5"),
                                control<QPushButton>(window, "Command8")})
        button->click();
    for (QAction* item : {control<QAction>(window, "mnuopen"), control<QAction>(window, "mnusave"),
                          control<QAction>(window, "mnuaddfile")})
        item->trigger();
    EXPECT_EQ(dialogs->kinds.size(), 6);

    // Gives the folder a file that Ok would have added, so that an unchanged list proves the
    // cancel.
    file("x.mp3", "");
    for (const bool byMenu : {false, true}) {
        byMenu ? control<QAction>(window, "mmnuadddir")->trigger() : control<QPushButton>(window, "Command3")->click();
        AddFolderWindow* form = wiring.addFolderWindow();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->openFolder(dir.path()));
        control<QPushButton>(*form, "Command2")->click(); // Cancel
        // Carries out the form's deferred deletion here, without waiting for an event loop to do
        // it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(wiring.addFolderWindow(), nullptr) << "closed and discarded";
    }
    EXPECT_EQ(texts(), QStringList{"/keep.mp3"});
    EXPECT_EQ(window.windowTitle(), "Quorvane - [Keep.m3l]");
    EXPECT_TRUE(lengthReads.isEmpty());
}

TEST_F(ListWiringTest, AddDirShowsOneWindowAndOkAddsEveryListedFileWithItsLength)
{
    // Created out of order and with a text file among them: the result is sorted by name and
    // leaves notes.txt out.
    for (const char* name : {"b.wav", "a.mp3", "notes.txt"})
        file(name, "");
    control<QPushButton>(window, "Command3")->click();
    AddFolderWindow* form = wiring.addFolderWindow();
    ASSERT_NE(form, nullptr);
    control<QAction>(window, "mmnuadddir")->trigger();
    EXPECT_EQ(wiring.addFolderWindow(), form) << "an open window is brought to the front, not loaded again";

    ASSERT_TRUE(form->openFolder(dir.path()));
    control<QPushButton>(*form, "Command1")->click(); // Ok, before or after the files are listed
    ASSERT_TRUE(QTest::qWaitFor([&] { return !texts().isEmpty(); }, 5000));
    EXPECT_EQ(texts(), (QStringList{dir.filePath("a.mp3"), dir.filePath("b.wav")}));
    EXPECT_EQ(lengthReads, texts());
    EXPECT_TRUE(busyDuringEveryRead) << "busy pointer while lengths are read";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Adding a folder's files does not name the list, so the title stays plain.
    EXPECT_EQ(window.windowTitle(), "Quorvane");
}

TEST_F(ListWiringTest, ImportMenuItemReplacesListNamesItAndClearsTimeLeft)
{
    EXPECT_TRUE(control<QMenu>(window, "mnuimportsm")->actions().contains(control<QAction>(window, "mnuimport")));
    model.addEntry("/old.mp3");
    control<QLabel>(window, "Label13")->setText("1:03");
    // Of the three lines only the path becomes an entry, and its length is still asked for
    // although the #EXTINF line gives one.
    const QString list = file("set.m3u", "#EXTM3U\r\n#EXTINF:7,T\r\n/m/a.mp3\r\n");
    // One answer for two triggers: the second finds none left and counts as cancelled.
    dialogs->answers = {list};
    control<QAction>(window, "mnuimport")->trigger();
    EXPECT_EQ(texts(), QStringList{"/m/a.mp3"});
    EXPECT_EQ(lengthReads, QStringList{"/m/a.mp3"});
    // Import puts the full path in the title, where Load List puts the file name alone.
    EXPECT_EQ(window.windowTitle(), "Quorvane - [" + list + "]");
    EXPECT_EQ(control<QLabel>(window, "Label13")->text(), "");

    control<QLabel>(window, "Label13")->setText("0:05");
    control<QAction>(window, "mnuimport")->trigger(); // cancelled
    EXPECT_EQ(texts(), QStringList{"/m/a.mp3"});
    EXPECT_EQ(control<QLabel>(window, "Label13")->text(), "0:05");
}

} // namespace
