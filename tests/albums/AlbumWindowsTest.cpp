// The album folder dialog and the album list window as views.
#include "AlbumTestFolder.h"
#include "albums/AlbumFolderDialog.h"
#include "albums/AlbumListWindow.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

namespace {

QString chosenBy(AlbumFolderDialog& form)
{
    QSignalSpy chosen(&form, &AlbumFolderDialog::folderChosen);
    form.Command1->click();
    return chosen.count() == 1 ? chosen.first().first().toString() : QStringLiteral("<none>");
}

TEST(AlbumFolderDialogTest, ControlsAsTabled)
{
    AlbumFolderDialog form({});
    EXPECT_EQ(form.windowTitle(), "Select Album Folder");
    EXPECT_EQ(form.size(), QSize(299, 223));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    for (QWidget* control : std::initializer_list<QWidget*>{form.Drive1, form.Dir1, form.Command1, form.Command2}) {
        EXPECT_FALSE(control->objectName().isEmpty());
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    }
    EXPECT_EQ(form.Command1->text(), "Ok");
    EXPECT_EQ(form.Command2->text(), "Cancel");
    EXPECT_EQ(form.Dir1->geometry(), QRect(3, 27, 292, 156));
}

TEST(AlbumFolderDialogTest, OkHandsOverTheOpenedFolderEndingWithOneSlash)
{
    AlbumTestFolder folder;
    folder.makeFolder("Albums/Rock");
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
        QPointer<AlbumFolderDialog> form = new AlbumFolderDialog(c.stored);
        form->show();
        EXPECT_EQ(chosenBy(*form), c.chosen) << c.stored.toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull()) << "Ok closes the dialog";
    }
}

TEST(AlbumFolderDialogTest, FolderChosenInTheTreeIsTheOneHandedOver)
{
    AlbumTestFolder folder;
    folder.makeFolder("A/B");
    AlbumFolderDialog form(folder.path("A"));
    ASSERT_TRUE(form.openFolder(folder.path("A/B")));
    EXPECT_EQ(chosenBy(form), folder.path("A/B/"));
}

TEST(AlbumFolderDialogTest, CancelAndEscCloseWithoutChoosing)
{
    AlbumTestFolder folder;
    for (const bool byEsc : {false, true}) {
        QPointer<AlbumFolderDialog> form = new AlbumFolderDialog(folder.root());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.data()));
        QSignalSpy chosen(form.data(), &AlbumFolderDialog::folderChosen);
        if (byEsc)
            QTest::keyClick(form->Dir1, Qt::Key_Escape); // from the folder tree, which has the focus
        else
            form->Command2->click();
        EXPECT_EQ(chosen.count(), 0);
        EXPECT_FALSE(form->isVisible()) << "by Esc: " << byEsc;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
    }
}

TEST(AlbumListWindowTest, ListsThePlayListFilesOfTheFolderSortedByName)
{
    AlbumTestFolder folder;
    for (const char* name : {"b.m3l", "A.M3L", "c.m3u", "notes.txt", "z.m3l.bak"})
        folder.writeFile(name);
    folder.makeFolder("dir.m3l");
    AlbumListWindow form(folder.root());
    EXPECT_EQ(form.albums(), (QStringList{"A.M3L", "b.m3l"}));
    EXPECT_EQ(form.albumCount(), 2);
    EXPECT_EQ(form.album(1), "b.m3l");
    EXPECT_EQ(form.album(2), "");
    EXPECT_EQ(form.windowTitle(), "Open Album");
    EXPECT_EQ(form.size(), QSize(360, 369));
    EXPECT_EQ(form.geometry().topLeft(), QPoint(13, 217));
    EXPECT_EQ(form.File1->objectName(), "File1");
    EXPECT_FALSE(form.File1->accessibleName().isEmpty());
    EXPECT_EQ(form.File1->palette().color(QPalette::Base), QColor(0, 128, 0));
    EXPECT_EQ(form.File1->palette().color(QPalette::Text), QColor(255, 255, 255));
    EXPECT_TRUE(form.File1->font().bold());

    // Made once: later files show only in a window made afresh.
    folder.writeFile("new.m3l");
    EXPECT_EQ(form.albumCount(), 2);
    EXPECT_EQ(AlbumListWindow(folder.root()).albumCount(), 3);
    EXPECT_EQ(AlbumListWindow(folder.path("missing/")).albumCount(), 0);
}

TEST(AlbumListWindowTest, DoubleClickAndEnterAskForTheAlbumAndTheWindowStays)
{
    AlbumTestFolder folder;
    folder.writeFile("One.m3l");
    folder.writeFile("Two.m3l");
    AlbumListWindow form(folder.root());
    form.show();
    QSignalSpy chosen(&form, &AlbumListWindow::albumChosen);

    const QRect second = form.File1->visualItemRect(form.File1->item(1));
    QTest::mouseClick(form.File1->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(form.File1->viewport(), Qt::LeftButton, {}, second.center());
    form.File1->setCurrentRow(0);
    QTest::keyClick(form.File1, Qt::Key_Return);

    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen.at(0).first().toString(), "Two.m3l");
    EXPECT_EQ(chosen.at(1).first().toString(), "One.m3l");
    EXPECT_TRUE(form.isVisible());
}

} // namespace
