#include "platform/QtFileDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

const FileDialogRequest kListRequest{".M3L", "Save MP3 File List", "MP3 List File (*.m3l)|*.m3l|"};

// Runs `answer` on the dialog once it is showing.
void whenDialogShows(std::function<void(QFileDialog&)> answer)
{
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
    static_cast<QDialog&>(dialog).accept(); // as the Save or Open button does
}

TEST(QtFileDialogs, FiltersBecomeQtNameFilters)
{
    EXPECT_EQ(QtFileDialogs::nameFilters("MP3 List File (*.m3l)|*.m3l|"), QStringList{"MP3 List File (*.m3l)"});
    EXPECT_EQ(QtFileDialogs::nameFilters("Wave File(*.wav)|*.wav|MPEG Layer 3 (*.mp3)|*.mp3|"),
              (QStringList{"Wave File(*.wav)", "MPEG Layer 3 (*.mp3)"}));
    EXPECT_EQ(QtFileDialogs::nameFilters("Lists|*.m3l;*.m3u|"), QStringList{"Lists (*.m3l *.m3u)"});
}

TEST(QtFileDialogs, TypedNameGetsDefaultExtensionAndIsRemembered)
{
    QTemporaryDir dir;
    QtFileDialogs dialogs;
    dialogs.setFileName(dir.filePath("old.m3l"));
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
    EXPECT_EQ(*chosen, dir.filePath("rock.M3L"));
    EXPECT_EQ(dialogs.fileName(), *chosen);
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
    dialogs.setFileName(existing);
    QStringList preselected;
    whenDialogShows([&](QFileDialog& dialog) {
        preselected = dialog.selectedFiles();
        dialog.reject();
    });
    EXPECT_FALSE(dialogs.openFileName({".MP3", "Add MP3 File To List", "MPEG Layer 3 (*.mp3)|*.mp3|"}));
    EXPECT_EQ(preselected, QStringList{existing});
    EXPECT_EQ(dialogs.fileName(), existing);
}

} // namespace
