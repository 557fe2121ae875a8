/*
 * Writes bytes to a path that must not exist yet, so that the name appears with its full content
 * or not at all. write() fills a temporary file in the same folder, flushes and closes it, then
 * gives it the final name in a step that refuses to replace, and last syncs the folder.
 */
#include "platform/NewFile.h"

#include "platform/FileNames.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace newfile {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }
    int get() const { return m_fd; }
    bool close()
    {
        // The descriptor is forgotten even when closing fails, so the destructor cannot close a
        // number that may since belong to another file.
        const bool closed = m_fd < 0 || ::close(m_fd) == 0;
        m_fd = -1;
        return closed;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// Names the temporary file `to` unless a file holds that name. Folders that cannot make hard links
// (FAT) still refuse to replace through rename's own no-replace flag.
int nameWithoutReplacing(const char* from, const char* to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    // These two errors are taken to mean that the flag is not supported; link() then refuses an
    // existing name with EEXIST, as the rename does.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::link(from, to) != 0)
        return errno;
    ::unlink(from);
    return 0;
}

void syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.isEmpty() ? "." : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

Outcome write(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = filenames::encode(path);
    // "/music/a.m3l" splits at 6 into "/music/" and "a.m3l"; without a slash, -1 gives an empty
    // folder, meaning the current one.
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.left(slash + 1);
    const QByteArray name = target.mid(slash + 1);
    if (name.isEmpty())
        return Outcome::Failed;
    // An early answer that saves the writing; the naming step below still decides if the name is
    // taken meanwhile. A dangling link counts as taken.
    if (::faccessat(AT_FDCWD, target.constData(), F_OK, AT_SYMLINK_NOFOLLOW) == 0)
        return Outcome::AlreadyThere;

    // Hidden, so that a folder listing never offers it while it is written.
    const QByteArray temporary =
        folder + '.' + name.left(200) + ".part-" + QByteArray::number(QRandomGenerator::system()->generate(), 16);
    // The temporary name takes at most 1 + 200 + 6 + 8 = 215 bytes, within the usual limit of 255.
    Descriptor file(::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.get() < 0)
        return Outcome::Failed;
    if (!writeAll(file.get(), bytes) || ::fsync(file.get()) != 0 || !file.close()) {
        ::unlink(temporary.constData());
        return Outcome::Failed;
    }
    const int error = nameWithoutReplacing(temporary.constData(), target.constData());
    if (error != 0) {
        ::unlink(temporary.constData());
        return error == EEXIST ? Outcome::AlreadyThere : Outcome::Failed;
    }
    syncFolder(folder);
    return Outcome::Written;
}

} // namespace newfile
