#include "tracklist/AddFolderWindow.h"
#include "common/RawNames.h"
#include "common/WorkDrained.h"
#include "files/FileNames.h"
#include "files/TextLines.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Makes an empty file, or empties one that exists. A failed ASSERT leaves only this helper; the
// calling test goes on, though marked as failed.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// A control of the window, found by the name tests and screen readers know it by.
template <typename Control> Control* control(QWidget* window, const char* objectName)
{
    // Both the class and the name have to match. A control that is missing or of another class is
    // recorded as a failure and null is returned.
    auto* found = window->findChild<Control*>(QString::fromLatin1(objectName));
    EXPECT_NE(found, nullptr) << objectName;
    return found;
}
QPushButton* okButton(QWidget* window)
{
    return control<QPushButton>(window, "Command1");
}
QPushButton* cancelButton(QWidget* window)
{
    return control<QPushButton>(window, "Command2");
}
QComboBox* driveList(QWidget* window)
{
    return control<QComboBox>(window, "Drive1");
}
// The window lists a folder's files off the UI thread; waits (bounded) until they are in.
bool listed(const AddFolderWindow& form)
{
    // Events are handled while waiting, which the window needs in order to take in the files.
    // After five seconds it gives false, so callers put it in an ASSERT.
    return QTest::qWaitFor([&] { return !form.isListing(); }, 5000);
}

// The folder mixes two wanted extensions in different case with files to be left out, among them
// one where ".mp3" is not the last extension.
class AddFolderWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"b.MP3", "a.wav", "C.mp3", "notes.txt", "cover.jpg", "x.mp3.bak"})
            touch(dir.filePath(name));
        // A folder whose name ends like a music file: it must not turn up among the files, and it
        // serves as a second folder to open.
        QDir(dir.path()).mkdir("sub.mp3");
        touch(dir.filePath("sub.mp3/inner.mp3"));
    }
    QTemporaryDir dir;
};

TEST_F(AddFolderWindowTest, ListsOnlyMp3AndWavFilesSortedByName)
{
    AddFolderWindow form(dir.path());
    ASSERT_TRUE(listed(form));
    EXPECT_EQ(form.folder(), QDir(dir.path()).absolutePath());
    // Case does not count in the order: by bare character codes "C.mp3" would come first.
    EXPECT_EQ(form.listedFiles(), (QStringList{"a.wav", "b.MP3", "C.mp3"}));
    EXPECT_EQ(form.windowTitle(), "Form1");
    EXPECT_EQ(okButton(&form)->text(), "Ok");
    EXPECT_EQ(cancelButton(&form)->text(), "Cancel");
    EXPECT_EQ(control<QListWidget>(&form, "File1")->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    // Screen readers announce the lists by their roles.
    const std::pair<const char*, const char*> roles[] = {{"Drive1", "Drive"}, {"Dir1", "Folder"}, {"File1", "Files"}};
    for (const auto& [objectName, role] : roles)
        EXPECT_EQ(control<QWidget>(&form, objectName)->accessibleName(), role) << objectName;
}

// Latin-1 "café.mp3", as copied from an old disk: listed as the name that opens it, shown as text.
TEST_F(AddFolderWindowTest, ANameThatIsNotUtf8IsListedAndOpens)
{
    // A lone E9 byte followed by a full stop is not valid UTF-8, so an ordinary conversion to text
    // would lose it.
    const QByteArray name = "caf\xE9.mp3";
    RawNames made;
    made.file(filenames::encode(dir.path()) + '/' + name, "x");

    AddFolderWindow form(dir.path());
    ASSERT_TRUE(listed(form));
    const QStringList names = form.listedFiles();
    ASSERT_EQ(names, (QStringList{"a.wav", "b.MP3", "C.mp3", filenames::decode(name)}));
    // The row shows the replacement character in place of the byte, which cannot be turned back
    // into it. Opening and handing over therefore have to use the names from listedFiles(), not
    // the rows' text.
    EXPECT_EQ(control<QListWidget>(&form, "File1")->item(3)->text(), QString::fromUtf8("caf\uFFFD.mp3"));
    EXPECT_EQ(textlines::readFile(form.folder() + '/' + names[3]), QByteArray("x"));
}

// Thousands of files go into the file list a part per turn of the event loop, in order, and Ok takes all.
TEST(AddFolderWindowRows, AFolderOfThousandsIsShownAPartPerTurnAndOkTakesEveryFile)
{
    QTemporaryDir big;
    QStringList names;
    for (int i = 0; i < 4500; ++i) {
        // Five digits with leading zeros make the order by name the order by number; without them
        // "t10" would come before "t2". The list can then be compared row by row with names.
        names << QStringLiteral("t%1.mp3").arg(i, 5, 10, QLatin1Char('0'));
        touch(big.filePath(names.back()));
    }
    QPointer<AddFolderWindow> form = new AddFolderWindow(big.path());
    auto* rows = control<QListWidget>(form, "File1");
    // Both spies are in place before any events are handled, so the first part of the rows cannot
    // slip past them.
    QSignalSpy inserted(rows->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy shown(form, &AddFolderWindow::filesListed);
    ASSERT_TRUE(shown.wait(10000));
    EXPECT_EQ(inserted.count(), 3) << "2000, 2000 and 500 rows, each in a turn of its own";
    ASSERT_EQ(rows->count(), names.size());
    for (int i = 0; i < rows->count(); ++i)
        ASSERT_EQ(rows->item(i)->text(), names[i]) << i;

    QSignalSpy chosen(form, &AddFolderWindow::filesChosen);
    // The files are already in, so the signal comes during the click and needs no waiting.
    okButton(form)->click();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][1].toStringList(), names);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST_F(AddFolderWindowTest, StartsAtTheCurrentFolder)
{
    const QString before = QDir::currentPath();
    // The current folder belongs to the whole process, so it is changed only while the window is
    // being made and put back at once for the other tests.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    AddFolderWindow form;
    QDir::setCurrent(before);
    ASSERT_TRUE(listed(form));
    // The system reports the current folder with symbolic links resolved, so the expected path has
    // to be resolved too.
    EXPECT_EQ(form.folder(), QDir(dir.path()).canonicalPath());
    EXPECT_EQ(form.listedFiles().size(), 3);
    EXPECT_FALSE(driveList(&form)->currentText().isEmpty());
}

TEST_F(AddFolderWindowTest, OkHandsOverEveryListedFileAndCloses)
{
    QPointer<AddFolderWindow> form = new AddFolderWindow(dir.path());
    form->show();
    QSignalSpy chosen(form, &AddFolderWindow::filesChosen);
    // Pressed before the files are listed, Ok hands them over once they are.
    QTest::mouseClick(okButton(form), Qt::LeftButton);
    // wait() notices only signals that come after it is called, so one that is already there has
    // to be looked for first.
    ASSERT_TRUE(chosen.count() == 1 || chosen.wait(5000));
    EXPECT_EQ(chosen[0][0].toString(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(chosen[0][1].toStringList(), (QStringList{"a.wav", "b.MP3", "C.mp3"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull()) << "closed and deleted";
}

// The listing cancelled from the status bar: the file list stays empty; after Ok (the window hidden, waiting for
// the files) the window closes and hands nothing over.
TEST_F(AddFolderWindowTest, ACancelledListingLeavesTheListEmptyAndAfterOkClosesTheWindow)
{
    for (const bool okPressed : {false, true}) {
        QPointer<AddFolderWindow> form = new AddFolderWindow(dir.path());
        form->show();
        QSignalSpy chosen(form, &AddFolderWindow::filesChosen);
        ASSERT_TRUE(form->isListing()) << "the files came in before the UI thread turned to its events";
        if (okPressed)
            okButton(form)->click();
        form->listing().cancel();
        // Closed, the window is gone with its listing and hands nothing over; open, it still has the listing,
        // whose later job answering shows that the cancelled one delivered nothing.
        if (okPressed)
            ASSERT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }, 5000)) << "closed when Ok waited for the files";
        else
            ASSERT_TRUE(waitUntilDrained(form->listing()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(chosen.count(), 0) << okPressed;
        EXPECT_EQ(form.isNull(), okPressed) << "closed only when Ok waited for the files";
        if (!okPressed) {
            EXPECT_TRUE(form->isVisible());
            EXPECT_TRUE(form->listedFiles().isEmpty());
            delete form.data();
        }
    }
}

// Enter, even with the focus on Ok, and Escape do nothing in this window; only the Cancel button
// closes it, and no files are handed over.
TEST_F(AddFolderWindowTest, CancelEnterAndEscapeAddNothing)
{
    QPointer<AddFolderWindow> form = new AddFolderWindow(dir.filePath("sub.mp3"));
    form->show();
    QSignalSpy chosen(form, &AddFolderWindow::filesChosen);
    okButton(form)->setFocus();
    QTest::keyClick(okButton(form), Qt::Key_Return);
    QTest::keyClick(form, Qt::Key_Escape);
    // Checked before Cancel is pressed, since afterwards it could not be told which of the three
    // closed the window.
    EXPECT_TRUE(form->isVisible());
    QTest::mouseClick(cancelButton(form), Qt::LeftButton);
    EXPECT_EQ(chosen.count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST_F(AddFolderWindowTest, UnreadableFolderLeavesListsWhereTheyWere)
{
    AddFolderWindow form(dir.path());
    // A folder that cannot be opened is answered with false, and the window stays usable: the
    // calls below still open others.
    EXPECT_FALSE(form.openFolder(dir.filePath("missing")));
    EXPECT_TRUE(form.openFolder(dir.filePath("sub.mp3")));
    ASSERT_TRUE(listed(form));
    EXPECT_EQ(form.listedFiles(), QStringList{"inner.mp3"});
    // The root is its own drive entry, so the drive list has to follow along.
    EXPECT_TRUE(form.openFolder("/"));
    EXPECT_EQ(form.folder(), "/");
    EXPECT_EQ(driveList(&form)->currentText(), "/");
}

// Passing over a folder in the tree (a click, an arrow key) only highlights it; a double-click opens it,
// and Ok takes the opened folder's files, never the highlighted one's.
TEST_F(AddFolderWindowTest, OnlyADoubleClickOpensAFolderForOk)
{
    QPointer<AddFolderWindow> form = new AddFolderWindow(dir.path());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    auto* tree = control<QTreeView>(form, "Dir1");
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    ASSERT_NE(model, nullptr);
    const QString opened = form->folder();
    const QString sub = QDir(dir.filePath("sub.mp3")).absolutePath();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !form->isListing() && model->index(sub).isValid() && tree->isExpanded(model->index(opened)); },
        10000));
    const QModelIndex subRow = model->index(sub);
    tree->scrollTo(subRow);
    // On the folder's name: the row runs on to the column's end, which may lie past the tree's right edge.
    const auto onName = [&] {
        const QRect row = tree->visualRect(subRow);
        return QPoint(row.left() + 4, row.center().y());
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->viewport()->rect().contains(onName()); }, 5000));

    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(tree->currentIndex(), subRow) << "the arrow key moved the highlight";
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, onName());
    EXPECT_EQ(form->folder(), opened);
    EXPECT_EQ(form->listedFiles(), (QStringList{"a.wav", "b.MP3", "C.mp3"}));

    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, onName());
    EXPECT_EQ(form->folder(), sub);
    ASSERT_TRUE(listed(*form));
    EXPECT_EQ(form->listedFiles(), QStringList{"inner.mp3"});

    // Highlighting the folder above again does not take Ok back there.
    tree->setCurrentIndex(model->index(opened));
    QSignalSpy chosen(form, &AddFolderWindow::filesChosen);
    QTest::mouseClick(okButton(form), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toString(), sub);
    EXPECT_EQ(chosen[0][1].toStringList(), QStringList{"inner.mp3"});
}

} // namespace
