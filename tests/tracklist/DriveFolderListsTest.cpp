// The drive list and folder tree pair: its drives whatever the mount table, and the opened folder
// shown in the tree.
#include "tracklist/DriveFolderLists.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

TEST(DriveFolderListsTest, RootIsAlwaysTheFirstDriveWhateverTheMountTable)
{
    const struct {
        QStringList mounted;
        QStringList drives;
    } cases[] = {
        {{}, {"/"}},                                             // a chroot, or no readable mount table
        {{"/media/usb", "/home"}, {"/", "/home", "/media/usb"}}, // a container whose "/" is no mount point
        {{"/home", "/", "/boot", "/home"}, {"/", "/boot", "/home"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DriveFolderLists::driveRoots(c.mounted).join(' ').toStdString(), c.drives.join(' ').toStdString())
            << c.mounted.join(' ').toStdString();
}

// A window holding the pair at the add-directory window's size, and a folder far down the tree.
class OpenedFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Enough folders before the opened one that it stands far below the tree's first page.
        for (int i = 0; i < 60; ++i)
            ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a%1/inner").arg(i, 2, 10, QLatin1Char('0'))));
        ASSERT_TRUE(QDir(dir.path()).mkpath("target/inner"));
        target = QDir(dir.filePath("target")).canonicalPath();
        // The window's size for the tree: 181 x 156 pixels.
        window.resize(190, 200);
        tree->setGeometry(0, 30, 181, 156);
    }

    // Waits (bounded) until the tree's model has listed the opened folder and each folder above it.
    void waitUntilListed(QSignalSpy& loaded)
    {
        QStringList pending;
        for (QDir up(target);; up.cdUp()) {
            pending << up.absolutePath();
            if (up.isRoot())
                break;
        }
        const bool listed = QTest::qWaitFor(
            [&] {
                for (const QList<QVariant>& signal : std::as_const(loaded))
                    pending.removeAll(signal.at(0).toString());
                return pending.isEmpty();
            },
            10000);
        ASSERT_TRUE(listed) << "not listed: " << pending.join(' ').toStdString();
    }
    // The row's name (its icon and text, not the rest of the column) is in view, and the row selected.
    bool shownAndSelected(const QModelIndex& index) const
    {
        const QRect row = tree->visualRect(index);
        const QRect name(row.topLeft(), QSize(tree->sizeHintForIndex(index).width(), row.height()));
        return tree->viewport()->rect().contains(name) && tree->selectionModel()->isSelected(index);
    }

    QTemporaryDir dir;
    QString target;
    QWidget window;
    QComboBox* drives = new QComboBox(&window);
    QTreeView* tree = new QTreeView(&window);
};

TEST_F(OpenedFolderTest, OpenedFolderIsScrolledIntoViewAndSelectedOnceTheTreeIsListed)
{
    DriveFolderLists lists(drives, tree);
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    ASSERT_NE(model, nullptr);
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    ASSERT_TRUE(lists.openFolder(target));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    waitUntilListed(loaded);

    const QModelIndex opened = model->index(target);
    // The view lays out rows from its event queue.
    QTest::qWaitFor([&] { return shownAndSelected(opened); }, 5000);
    EXPECT_EQ(tree->currentIndex(), opened);
    EXPECT_TRUE(tree->isExpanded(opened));
    EXPECT_TRUE(shownAndSelected(opened))
        << "row at " << tree->visualRect(opened).y() << " of " << tree->viewport()->height();
}

TEST_F(OpenedFolderTest, AFolderManyLevelsDownShowsItsWholeName)
{
    const QString deep = QStringLiteral("Music/Some Artist/Some Album/CD1/Bonus/Live/Encore");
    ASSERT_TRUE(QDir(target).mkpath(deep));
    target = QDir(target).filePath(deep);
    DriveFolderLists lists(drives, tree);
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    ASSERT_TRUE(lists.openFolder(target));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    waitUntilListed(loaded);

    const QModelIndex opened = model->index(target);
    const QRect name = tree->visualRect(opened);
    const int needed = tree->fontMetrics().horizontalAdvance(QStringLiteral("Encore"));
    EXPECT_TRUE(shownAndSelected(opened)) << "name at " << name.x() << ".." << name.right() << " of "
                                          << tree->viewport()->width() << " px";
    EXPECT_GE(name.width(), needed);
    // Every folder above it keeps its name too, once scrolled to.
    for (QModelIndex up = opened.parent(); up.isValid(); up = up.parent()) {
        tree->scrollTo(up);
        EXPECT_GE(tree->visualRect(up).width(), tree->fontMetrics().horizontalAdvance(model->fileName(up)))
            << model->fileName(up).toStdString();
    }
}

} // namespace
