#include "tracklist/AddFolderWindow.h"
#include "common/RawNames.h"
#include "platform/FileNames.h"
#include "platform/TextLines.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

namespace {

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// A control of the window, found by the name tests and screen readers know it by.
template <typename Control> Control* control(QWidget* window, const char* objectName)
{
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

class AddFolderWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"b.MP3", "a.wav", "C.mp3", "notes.txt", "cover.jpg", "x.mp3.bak"})
            touch(dir.filePath(name));
        QDir(dir.path()).mkdir("sub.mp3");
        touch(dir.filePath("sub.mp3/inner.mp3"));
    }
    QTemporaryDir dir;
};

TEST_F(AddFolderWindowTest, ListsOnlyMp3AndWavFilesSortedByName)
{
    AddFolderWindow form(dir.path());
    EXPECT_EQ(form.folder(), QDir(dir.path()).absolutePath());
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
    const QByteArray name = "caf\xE9.mp3";
    RawNames made;
    made.file(filenames::encode(dir.path()) + '/' + name, "x");

    AddFolderWindow form(dir.path());
    const QStringList listed = form.listedFiles();
    ASSERT_EQ(listed, (QStringList{"a.wav", "b.MP3", "C.mp3", filenames::decode(name)}));
    EXPECT_EQ(control<QListWidget>(&form, "File1")->item(3)->text(), QString::fromUtf8("caf\uFFFD.mp3"));
    EXPECT_EQ(textlines::readFile(form.folder() + '/' + listed[3]), QByteArray("x"));
}

TEST_F(AddFolderWindowTest, StartsAtTheCurrentFolder)
{
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    AddFolderWindow form;
    QDir::setCurrent(before);
    EXPECT_EQ(form.folder(), QDir(dir.path()).canonicalPath());
    EXPECT_EQ(form.listedFiles().size(), 3);
    EXPECT_FALSE(driveList(&form)->currentText().isEmpty());
}

TEST_F(AddFolderWindowTest, OkHandsOverEveryListedFileAndCloses)
{
    QPointer<AddFolderWindow> form = new AddFolderWindow(dir.path());
    form->show();
    QSignalSpy chosen(form, &AddFolderWindow::filesChosen);
    QTest::mouseClick(okButton(form), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toString(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(chosen[0][1].toStringList(), (QStringList{"a.wav", "b.MP3", "C.mp3"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull()) << "closed and deleted";
}

TEST_F(AddFolderWindowTest, CancelEnterAndEscapeAddNothing)
{
    QPointer<AddFolderWindow> form = new AddFolderWindow(dir.filePath("sub.mp3"));
    form->show();
    QSignalSpy chosen(form, &AddFolderWindow::filesChosen);
    okButton(form)->setFocus();
    QTest::keyClick(okButton(form), Qt::Key_Return);
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    QTest::mouseClick(cancelButton(form), Qt::LeftButton);
    EXPECT_EQ(chosen.count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST_F(AddFolderWindowTest, UnreadableFolderLeavesListsWhereTheyWere)
{
    AddFolderWindow form(dir.path());
    EXPECT_FALSE(form.openFolder(dir.filePath("missing")));
    EXPECT_TRUE(form.openFolder(dir.filePath("sub.mp3")));
    EXPECT_EQ(form.listedFiles(), QStringList{"inner.mp3"});
    EXPECT_TRUE(form.openFolder("/"));
    EXPECT_EQ(form.folder(), "/");
    EXPECT_EQ(driveList(&form)->currentText(), "/");
}

} // namespace
