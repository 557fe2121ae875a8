#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <string>

class QFile;

// Only regular files (or links to them) are ever opened for reading. Opening anything else can hold up
// the caller for good: a named pipe waits for a writer, a device or a socket reads without end or fails
// late. stat() itself never blocks on them.
bool isRegularFile(const std::string& path);
// A path as the program carries it (see filenames::diskPath for the bytes it stands for).
bool isRegularFile(const QString& path);

struct RegularFileStatus {
    qint64 size = 0;
    QDateTime modified;
};

// The size and last change of a regular file (or a link to one); none for anything else.
std::optional<RegularFileStatus> regularFileStatus(const QString& path);

// Opens a regular file (or a link to one) for reading by the bytes its path stands for. False, with `file`
// left closed, for anything else or a file that cannot be opened. The opened file has no file name.
bool openRegularFile(QFile& file, const QString& path);
