#include "files/RegularFile.h"

#include "files/FileNames.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool statRegular(const char* path, struct stat& info)
{
    return *path != '\0' && ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

bool isRegularFile(const std::string& path)
{
    struct stat info {};
    return statRegular(path.c_str(), info);
}

bool isRegularFile(const QString& path)
{
    struct stat info {};
    return statRegular(filenames::diskPath(path).constData(), info);
}

std::optional<RegularFileStatus> regularFileStatus(const QString& path)
{
    struct stat info {};
    if (!statRegular(filenames::diskPath(path).constData(), info))
        return std::nullopt;
    const qint64 modifiedMs = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1'000'000;
    return RegularFileStatus{qint64(info.st_size), QDateTime::fromMSecsSinceEpoch(modifiedMs)};
}

bool openRegularFile(QFile& file, const QString& path)
{
    const QByteArray bytes = filenames::diskPath(path);
    struct stat info {};
    if (!statRegular(bytes.constData(), info))
        return false;
    // Non-blocking, and looked at again once open: a pipe put in the file's place after the check is refused
    // instead of waited on. A regular file reads the same either way.
    const int fd = ::open(bytes.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}
