// The album folder dialog, the album list model and the album list window over it.
#include "AlbumTestFolder.h"
#include "albums/AlbumFolderDialog.h"
#include "albums/AlbumListModel.h"
#include "albums/AlbumListSummaryWindow.h"
#include "albums/AlbumListWindow.h"
#include "albums/AlbumListsSetup.h"
#include "albums/MakeAlbumListsWindow.h"
#include "common/WorkDrained.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A control of a window, found by the name tests and screen readers know it by.
template <typename Control> Control* control(QWidget* window, const char* objectName)
{
    // The lookup matches the control's type as well as its name, so a control of another class
    // under the same name counts as missing.
    auto* found = window->findChild<Control*>(QString::fromLatin1(objectName));
    EXPECT_NE(found, nullptr) << objectName;
    return found;
}

// Lists `folder` into the model and waits for the listing to come in.
void reloadAndWait(AlbumListModel& model, const QString& folder)
{
    // The spy has to exist before reload starts, or a listing could be reported unseen. A failed
    // wait leaves just this helper; the calling test goes on.
    QSignalSpy listed(&model, &AlbumListModel::listed);
    model.reload(folder);
    ASSERT_TRUE(listed.wait(5000)) << "no listing came in";
}

QString chosenBy(AlbumFolderDialog& form)
{
    QSignalSpy chosen(&form, &AlbumFolderDialog::folderChosen);
    control<QPushButton>(&form, "Command1")->click();
    return chosen.count() == 1 ? chosen.first().first().toString() : QStringLiteral("<none>");
}

TEST(AlbumFolderDialogTest, ControlsAsTabled)
{
    AlbumFolderDialog form({});
    EXPECT_EQ(form.windowTitle(), "Select Album Folder");
    EXPECT_EQ(form.size(), QSize(299, 223));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    const std::pair<const char*, const char*> names[] = {
        {"Drive1", "Drive"}, {"Dir1", "Folder"}, {"Command1", "Ok"}, {"Command2", "Cancel"}};
    for (const auto& [objectName, accessibleName] : names)
        EXPECT_EQ(control<QWidget>(&form, objectName)->accessibleName(), accessibleName) << objectName;
    EXPECT_EQ(control<QPushButton>(&form, "Command1")->text(), "Ok");
    EXPECT_EQ(control<QPushButton>(&form, "Command2")->text(), "Cancel");
    EXPECT_EQ(control<QTreeView>(&form, "Dir1")->geometry(), QRect(3, 27, 292, 156));
}

TEST(AlbumFolderDialogTest, OkHandsOverTheOpenedFolderEndingWithOneSlash)
{
    AlbumTestFolder folder;
    folder.makeFolder("Albums/Rock");
    // The dialog falls back to the current folder in the last two cases, so it is read here rather
    // than written out.
    const QString current = QDir::currentPath();
    const struct {
        QString stored;
        QString chosen;
    } cases[] = {
        {folder.path("Albums/Rock/"), folder.path("Albums/Rock/")},
        {folder.path("Albums"), folder.path("Albums/")}, // a hand-edited line without its "/"
        {QStringLiteral("/"), QStringLiteral("/")},      // a root keeps its one "/"
        {{}, current + '/'},                             // none chosen yet: the current folder
        {folder.path("gone/"), current + '/'},           // a folder that is gone still opens the dialog
    };
    for (const auto& c : cases) {
        // Created with new and no parent because the dialog deletes itself once closed; a dialog
        // on the stack would be destroyed twice. The QPointer turns null when that happens.
        QPointer<AlbumFolderDialog> form = new AlbumFolderDialog(c.stored);
        form->show();
        EXPECT_EQ(chosenBy(*form), c.chosen) << c.stored.toStdString();
        // Deferred deletion waits for an event loop, and the test body runs outside one, so the
        // pending deletes are carried out by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull()) << "Ok closes the dialog";
    }
}

TEST(AlbumFolderDialogTest, FolderChosenInTheTreeIsTheOneHandedOver)
{
    AlbumTestFolder folder;
    folder.makeFolder("A/B");
    AlbumFolderDialog form(folder.path("A"));
    // Opens the folder through the dialog's own method, without mouse or keys. The path goes in
    // without a closing slash and comes back from Ok with one.
    ASSERT_TRUE(form.openFolder(folder.path("A/B")));
    EXPECT_EQ(chosenBy(form), folder.path("A/B/"));
}

// Ok takes the folder opened in the tree: a click or an arrow key only highlights another one; a
// double-click or Enter opens it.
TEST(AlbumFolderDialogTest, OkTakesTheOpenedFolderNotAHighlightedOne)
{
    AlbumTestFolder folder;
    folder.makeFolder("A/B");
    folder.makeFolder("A/C");
    enum Gesture { Click, DoubleClick, Down, Enter };
    // The dialog starts in A, so A/ is the answer until something opens B. Click then Down moves
    // the highlight from B on to C, and the answer is still A/. After a double-click on B, another
    // single click on it leaves B as the opened folder.
    const struct {
        std::vector<Gesture> gestures; // on B, or keys in the tree
        const char* chosen;
    } cases[] = {
        {{Click}, "A/"},
        {{Click, Down}, "A/"},
        {{DoubleClick}, "A/B/"},
        {{Click, Enter}, "A/B/"},
        {{DoubleClick, Click}, "A/B/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        QPointer<AlbumFolderDialog> form = new AlbumFolderDialog(folder.path("A"));
        form->show();
        form->activateWindow();
        // Key presses need a window that has the focus, so the gestures wait until the dialog is
        // the active one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.data()));
        auto* tree = control<QTreeView>(form, "Dir1");
        auto* model = qobject_cast<QFileSystemModel*>(tree->model());
        ASSERT_NE(model, nullptr);
        QModelIndex b;
        // QFileSystemModel reads folders on a thread of its own, so B may have no row at first, or
        // one that is not laid out yet. Polling goes on until the centre of its row lies inside
        // the viewport, where a click can hit it.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                b = model->index(folder.path("A/B"));
                return b.isValid() && tree->viewport()->rect().contains(tree->visualRect(b).center());
            },
            5000));
        for (Gesture gesture : c.gestures) {
            // Worked out afresh for each gesture, since opening a folder can move the rows.
            const QPoint onB = tree->visualRect(b).center();
            switch (gesture) {
            case Click: QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, onB); break;
            case DoubleClick: // a real double-click starts with a click
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, onB);
                QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, onB);
                break;
            case Down: QTest::keyClick(tree, Qt::Key_Down); break;
            case Enter: QTest::keyClick(tree, Qt::Key_Return); break;
            }
        }
        EXPECT_EQ(chosenBy(*form), folder.path(c.chosen));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(AlbumFolderDialogTest, CancelAndEscCloseWithoutChoosing)
{
    AlbumTestFolder folder;
    for (const bool byEsc : {false, true}) {
        QPointer<AlbumFolderDialog> form = new AlbumFolderDialog(folder.root());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.data()));
        // Attached before either way of closing, so a folder handed over by mistake on Cancel or
        // Esc would be counted.
        QSignalSpy chosen(form.data(), &AlbumFolderDialog::folderChosen);
        if (byEsc)
            QTest::keyClick(control<QTreeView>(form, "Dir1"), Qt::Key_Escape); // from the tree, which has the focus
        else
            control<QPushButton>(form, "Command2")->click();
        EXPECT_EQ(chosen.count(), 0);
        // Closing hides the dialog at once, while the object lives on until the deferred delete
        // below, so it can still be asked here.
        EXPECT_FALSE(form->isVisible()) << "by Esc: " << byEsc;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
    }
}

TEST(AlbumListModelTest, ListsThePlayListFilesOfTheFolderSortedByNameAsOfTheLastReload)
{
    AlbumTestFolder folder;
    // Two of these belong in the list: the ending counts in capitals too, while .m3u, .txt and a
    // name that merely contains .m3l are left out. The folder dir.m3l made below has the right
    // ending but is not a file.
    for (const char* name : {"b.m3l", "A.M3L", "c.m3u", "notes.txt", "z.m3l.bak"})
        folder.writeFile(name);
    folder.makeFolder("dir.m3l");
    AlbumListModel model;
    EXPECT_EQ(model.rowCount(), 0) << "empty until loaded";
    reloadAndWait(model, folder.root());
    EXPECT_EQ(model.albums(), (QStringList{"A.M3L", "b.m3l"}));
    EXPECT_FALSE(model.flags(model.index(0)) & Qt::ItemIsEditable) << "a double-click opens, it does not rename";

    folder.writeFile("new.m3l");
    EXPECT_EQ(model.rowCount(), 2) << "the folder is not watched";
    // Attached after the first load, so it counts the resets of the second reload alone: one when
    // the list is emptied and one when the new names come in.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    reloadAndWait(model, folder.root());
    EXPECT_EQ(model.albums(), (QStringList{"A.M3L", "b.m3l", "new.m3l"}));
    EXPECT_EQ(reset.count(), 2) << "views follow a reload: emptied, then filled";
    // A folder that does not exist still reports listed, with no rows; otherwise the wait in the
    // helper would fail.
    reloadAndWait(model, folder.path("missing/"));
    EXPECT_EQ(model.rowCount(), 0);
}

// The folder is listed off the UI thread: the list is empty until the listing comes in, a reload drops the
// listing under way, and a cancelled listing leaves the list empty.
TEST(AlbumListModelTest, ListsOffTheUiThreadAndDropsAListingReplacedOrCancelled)
{
    AlbumTestFolder first;
    AlbumTestFolder second;
    for (int i = 0; i < 300; ++i)
        first.writeFile(QStringLiteral("old %1.m3l").arg(i));
    second.writeFile("new.m3l");
    AlbumListModel model;
    // Both spies stay on for the whole test, so the later counts are totals: listed must still be
    // 1 after the cancelled third listing.
    QSignalSpy listed(&model, &AlbumListModel::listed);
    QSignalSpy cancelled(&model, &AlbumListModel::listingCancelled);

    model.reload(first.root());
    // True straight after reload, before any event has been handled: the state changes in the call
    // itself, and the names follow later.
    EXPECT_TRUE(model.isListing());
    EXPECT_EQ(model.rowCount(), 0) << "nothing comes in before the UI thread turns to its events";
    model.reload(second.root());
    ASSERT_TRUE(listed.wait(5000));
    // Listings hand back in the order given: nothing of the first can come after the second.
    EXPECT_EQ(listed.count(), 1) << "the first listing was dropped";
    EXPECT_EQ(model.albums(), QStringList{"new.m3l"});
    EXPECT_EQ(cancelled.count(), 0) << "a reload is no cancel";

    model.reload(first.root());
    // The signal is counted on the next line with no event loop in between, so cancelling must
    // report itself before it returns.
    model.listing().cancel();
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_FALSE(model.isListing());
    // Checking at once would prove little, as a late result could still be on its way. Once the
    // work has drained, an unchanged count and an empty list show that the cancelled names were
    // dropped.
    ASSERT_TRUE(waitUntilDrained(model.listing()));
    EXPECT_EQ(listed.count(), 1);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(AlbumListWindowTest, ShowsItsModelAsTabled)
{
    AlbumTestFolder folder;
    folder.writeFile("b.m3l");
    folder.writeFile("A.M3L");
    // Held by pointer so that the test can destroy the model while the window is still there. The
    // window gets a plain pointer and does not own it.
    auto model = std::make_unique<AlbumListModel>();
    reloadAndWait(*model, folder.root());
    AlbumListWindow form(model.get());
    EXPECT_EQ(form.albums(), (QStringList{"A.M3L", "b.m3l"}));
    EXPECT_EQ(form.albumCount(), 2);
    EXPECT_EQ(form.album(1), "b.m3l");
    // With two albums the valid rows are 0 and 1. Row 2, the first past the end, and -1 both give
    // an empty name.
    for (const int outside : {2, -1})
        EXPECT_EQ(form.album(outside), "") << outside;
    EXPECT_EQ(form.windowTitle(), "Open Album");
    EXPECT_EQ(form.objectName(), "Form3");
    EXPECT_EQ(form.size(), QSize(360, 369));
    EXPECT_EQ(form.geometry().topLeft(), QPoint(13, 217));
    const QListView* list = control<QListView>(&form, "File1");
    EXPECT_EQ(list->accessibleName(), "Albums");
    // One pixel wider and higher than the 360 by 369 window, so the list's right and bottom edges
    // are cut off.
    EXPECT_EQ(list->geometry(), QRect(0, 0, 361, 370));
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(0, 128, 0));
    EXPECT_EQ(list->palette().color(QPalette::Text), QColor(255, 255, 255));
    EXPECT_TRUE(list->font().bold());
    // 8.25 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(list->font().pointSizeF(), 8.25);

    // The window shows what the model holds now.
    folder.writeFile("new.m3l");
    reloadAndWait(*model, folder.root());
    EXPECT_EQ(form.albumCount(), 3);
    model.reset();
    EXPECT_EQ(form.albumCount(), 0) << "a model gone leaves an empty list";
}

TEST(AlbumListWindowTest, DoubleClickAndEnterAskForTheAlbumAndTheWindowStays)
{
    AlbumTestFolder folder;
    folder.writeFile("One.m3l");
    folder.writeFile("Two.m3l");
    // Declared before the window so that it outlives it.
    AlbumListModel model;
    reloadAndWait(model, folder.root());
    AlbumListWindow form(&model);
    form.show();
    QSignalSpy chosen(&form, &AlbumListWindow::albumChosen);

    QListView* list = control<QListView>(&form, "File1");
    // Rows are sorted by name, so row 1 is Two.m3l and row 0 is One.m3l.
    const QRect second = list->visualRect(model.index(1));
    // The single click and the double-click together must give one albumChosen: the total below is
    // 2, and the other one comes from Enter.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(list->findChild<QLineEdit*>(), nullptr) << "no name editor opened";
    // Moving the current row from code must not choose an album either; it just gives Return a row
    // to act on.
    list->setCurrentIndex(model.index(0));
    QTest::keyClick(list, Qt::Key_Return);

    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen.at(0).first().toString(), "Two.m3l");
    EXPECT_EQ(chosen.at(1).first().toString(), "One.m3l");
    EXPECT_TRUE(form.isVisible());
}

// "Show all" fills its list a chunk at a time: the window answers between chunks, and every line comes.
TEST(AlbumListSummaryWindowTest, ShowAllFillsTheListInChunks)
{
    AlbumListMaker::Summary summary;
    for (int i = 0; i < 50000; ++i)
        summary.leftAlone.append(QStringLiteral("Artist %1 - Album.m3l").arg(i));
    AlbumListSummaryWindow window(AlbumListReport(summary, "/albums/"));
    window.show();
    // Of the 50000 names, 50000 - 49980 = 20 are written out in the text before this closing line.
    EXPECT_TRUE(window.text().endsWith("... and 49980 more"));
    auto* showAll = control<QPushButton>(&window, "showAll");
    ASSERT_TRUE(showAll->isVisible());
    showAll->click();
    auto* list = control<QListView>(&window, "allNames");
    EXPECT_TRUE(list->isVisible());
    // Read right after the click, before the event loop has run again, so the list must still be
    // part filled here.
    EXPECT_LT(window.linesShown(), window.lineCount()) << "all of it at once";
    // Waiting this way keeps events running, which lets the remaining chunks come in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.linesShown() == window.lineCount(); }, 20000));
    // One row more than the 50000 names. The last name, number 49999, sits in row 50000, so the
    // extra line stands somewhere above it.
    EXPECT_EQ(list->model()->rowCount(), 50001);
    EXPECT_EQ(list->model()->index(50000, 0).data().toString(), "Artist 49999 - Album.m3l");

    // An empty summary has no names to hold back, so the button stays hidden.
    AlbumListSummaryWindow few(AlbumListReport({}, "/albums/"));
    few.show();
    EXPECT_FALSE(control<QPushButton>(&few, "showAll")->isVisible());
}

// The Make Album Lists window shows full paths and lets Make be pressed only with both folders set.
TEST(MakeAlbumListsWindowTest, ShowsTheFoldersAsFullPathsAndMakeOnlyWithBoth)
{
    MakeAlbumListsWindow window;
    // The album folder is given as a relative path and the music folder is left empty. The window
    // shows the first as a full path under the current folder, and Make stays disabled for want of
    // the second.
    AlbumListsSetup setup({}, "albums");
    window.showSetup(setup);
    EXPECT_EQ(control<QLineEdit>(&window, "albumFolderPath")->text(), QDir::currentPath() + "/albums/");
    EXPECT_EQ(control<QLineEdit>(&window, "musicFolderPath")->text(), "");
    EXPECT_FALSE(control<QPushButton>(&window, "make")->isEnabled());
    // The setter returns the path as stored: the ".." step is folded away and a closing slash
    // added, so Albums/../Lists becomes Lists/.
    EXPECT_EQ(setup.setAlbumFolder("/home/me/Albums/../Lists"), "/home/me/Lists/");
    setup.setMusicFolder("/home/me/Music/");
    // The setup was changed after it was first shown, so it is handed to the window again before
    // the fields are read.
    window.showSetup(setup);
    // The music folder appears without its closing slash, while the album folder above keeps one.
    EXPECT_EQ(control<QLineEdit>(&window, "musicFolderPath")->text(), "/home/me/Music");
    EXPECT_TRUE(control<QPushButton>(&window, "make")->isEnabled());
    QSignalSpy pressed(&window, &MakeAlbumListsWindow::makePressed);
    control<QPushButton>(&window, "make")->click();
    EXPECT_EQ(pressed.size(), 1);
}

} // namespace
