#include "platform/FolderContents.h"

#include "files/FileNames.h"

#include <algorithm>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace folderlisting {

namespace {

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

void sortNames(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
}

} // namespace

std::optional<FolderContents> contents(const QString& folder)
{
    const std::unique_ptr<DIR, FolderCloser> dir(::opendir(filenames::diskPath(folder).constData()));
    if (!dir)
        return std::nullopt;
    FolderContents found;
    struct stat self {};
    if (::fstat(::dirfd(dir.get()), &self) != 0)
        return std::nullopt;
    found.device = self.st_dev;
    found.inode = self.st_ino;
    while (const dirent* entry = ::readdir(dir.get())) {
        const char* bytes = entry->d_name;
        if (bytes[0] == '.')
            continue;
        // The entry's type saves a stat for most names; a link, or a file system that gives no type, is
        // looked at through stat, so a link stands for what it points to.
        unsigned char type = entry->d_type;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            struct stat info {};
            if (::fstatat(::dirfd(dir.get()), bytes, &info, 0) != 0)
                continue;
            type = S_ISREG(info.st_mode) ? DT_REG : S_ISDIR(info.st_mode) ? DT_DIR : DT_UNKNOWN;
        }
        if (type == DT_REG)
            found.files.append(filenames::decode(bytes));
        else if (type == DT_DIR)
            found.folders.append(filenames::decode(bytes));
    }
    sortNames(found.files);
    sortNames(found.folders);
    return found;
}

} // namespace folderlisting
