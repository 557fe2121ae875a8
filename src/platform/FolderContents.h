#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <sys/types.h>

// One folder's files and subfolders in a single pass, for walking a tree of folders. Names come from the bytes
// on disk (see filenames) and are sorted as folderlisting::files sorts them; names starting with "." are left
// out. Any thread; blocks while the folder is read.
namespace folderlisting {

struct FolderContents {
    // The folder itself (device and inode), so a walk that follows links can tell a folder met before.
    dev_t device = 0;
    ino_t inode = 0;
    // Regular files and links to them.
    QStringList files;
    // Folders and links to them.
    QStringList folders;
};

// None when the folder cannot be read.
std::optional<FolderContents> contents(const QString& folder);

} // namespace folderlisting
