/*
 * The QString overload encodes the path and defers to the other, where a failed stat() means
 * false.
 */
#include "platform/RegularFile.h"

#include <QFile>

#include <sys/stat.h>

bool isRegularFile(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isRegularFile(const QString& path)
{
    return isRegularFile(QFile::encodeName(path).toStdString());
}
