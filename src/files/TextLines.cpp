#include "files/TextLines.h"

#include "files/FileNames.h"
#include "files/RegularFile.h"
#include "files/Windows1252.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textlines {

std::vector<QByteArrayView> splitLines(QByteArrayView bytes)
{
    std::vector<QByteArrayView> lines;
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.emplace_back(data + start, i - start);
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.emplace_back(data + start, size - start);
    return lines;
}

QString decodeLine(QByteArrayView line)
{
    return filenames::decode(line);
}

QString decodeText(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? windows1252::decode(bytes) : text;
}

QByteArrayView withoutByteOrderMark(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

QStringList decodeLines(QByteArrayView bytes)
{
    const std::vector<QByteArrayView> raw = splitLines(withoutByteOrderMark(bytes));
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(raw.size()));
    for (const QByteArrayView line : raw)
        lines.append(decodeLine(line));
    return lines;
}

QByteArray encodeLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += filenames::encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

std::optional<QByteArray> readFile(const QString& path)
{
    QFile file;
    if (!openRegularFile(file, path))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

namespace {

// Our own mark in a temporary file's name: a pattern as bare as NAME.XXXXXX would also match a user's
// "Rock.m3l.backup", which removeLeftovers must never take for ours.
constexpr char kTemporaryMark[] = ".quorvane-";
constexpr int kRandomLength = 6;

// The folder part of a path's bytes, "/" included; "./" when it has none.
QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArrayLiteral("./") : path.left(slash + 1);
}

// The file a path ends at once its links are followed; the path itself when it is no link.
QByteArray followedLinks(QByteArray path)
{
    for (int depth = 0; depth < 40; ++depth) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        if (length < 0)
            break;
        QByteArray next(target, length);
        path = next.startsWith('/') ? next : folderOf(path) + next;
    }
    return path;
}

bool isRandomPart(QByteArrayView text)
{
    return text.size() == kRandomLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

QByteArray randomPart()
{
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray part(kRandomLength, '\0');
    for (char& c : part)
        c = kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))];
    return part;
}

void removeLeftoversOf(const QByteArray& target)
{
    const QByteArray folder = folderOf(target);
    const QByteArray prefix = target.mid(target.lastIndexOf('/') + 1) + kTemporaryMark;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.constData()), &::closedir);
    if (!dir)
        return;
    const uid_t me = ::getuid();
    while (const dirent* entry = ::readdir(dir.get())) {
        const QByteArrayView name(entry->d_name);
        if (!name.startsWith(prefix) || !isRandomPart(name.sliced(prefix.size())))
            continue;
        const QByteArray path = folder + name.toByteArray();
        struct stat info {};
        if (::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == me)
            ::unlink(path.constData());
    }
}

bool writeAll(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(fd, bytes.data(), size_t(bytes.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

// Makes a rename in the folder durable. A failure only loses that guarantee, not the file.
void syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void removeLeftovers(const QString& path)
{
    const QByteArray bytes = filenames::encode(path);
    if (!bytes.isEmpty() && !bytes.contains('\0'))
        removeLeftoversOf(followedLinks(bytes));
}

bool writeFileWhole(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = followedLinks(filenames::encode(path));
    if (target.isEmpty() || target.contains('\0'))
        return false;
    removeLeftoversOf(target);
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && (!S_ISREG(existing.st_mode) || ::access(target.constData(), W_OK) != 0))
        return false;

    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = target + kTemporaryMark + randomPart();
        // A new file gets the permissions the user's umask gives; a replaced one keeps its own.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    // On disk before the rename, and the rename on disk after it: a power loss then leaves the old
    // file or the new one, never an empty one.
    bool written = (!exists || ::fchmod(fd, existing.st_mode & 07777) == 0) && writeAll(fd, bytes) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    syncFolder(folderOf(target));
    return true;
}

} // namespace textlines
