#include "files/NewFile.h"

#include "files/FileNames.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <unistd.h>

namespace newfile {

namespace {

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

QByteArray folderOf(const QByteArray& path)
{
    return path.left(path.lastIndexOf('/') + 1);
}

// A temporary name is "." + the target's name (its first kStemBytes bytes) + kMark + a random number in hex.
constexpr qsizetype kStemBytes = 200;
constexpr char kMark[] = ".part-";

QByteArray temporaryName(const QByteArray& name)
{
    return '.' + name.left(kStemBytes) + kMark + QByteArray::number(QRandomGenerator::system()->generate(), 16);
}

// Whether `name` is a temporary name of a file ending in `extension`.
bool isTemporaryName(QByteArrayView name, QByteArrayView extension)
{
    const qsizetype mark = name.lastIndexOf(QByteArrayView(kMark));
    if (!name.startsWith('.') || mark < 2)
        return false;
    const QByteArrayView number = name.sliced(mark + qsizetype(sizeof kMark) - 1);
    const bool hex = !number.isEmpty() && number.size() <= 8 && std::all_of(number.begin(), number.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
    const QByteArrayView stem = name.sliced(1, mark - 1);
    const bool cut = stem.size() == kStemBytes;
    return hex && (cut || (stem.size() > extension.size() &&
                           stem.last(extension.size()).toByteArray().toLower() == extension.toByteArray().toLower()));
}

// Names the temporary file `to` unless a file holds that name; 0 or the error. Folders that cannot make
// hard links (FAT) still refuse to replace, through rename's own no-replace flag.
int nameWithoutReplacing(const char* from, const char* to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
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

Batch::~Batch()
{
    for (File& file : m_files)
        discard(file);
}

void Batch::discard(File& file)
{
    if (file.descriptor >= 0)
        ::close(file.descriptor);
    file.descriptor = -1;
    if (!file.temporary.isEmpty())
        ::unlink(file.temporary.constData());
    file.temporary.clear();
}

void Batch::add(const QString& path, const QByteArray& bytes)
{
    File& file = m_files.emplace_back();
    file.target = filenames::encode(path);
    const QByteArray name = file.target.mid(file.target.lastIndexOf('/') + 1);
    if (name.isEmpty())
        return;
    // Looked at here to spare the write; commit() checks again as it names the file.
    if (::faccessat(AT_FDCWD, file.target.constData(), F_OK, AT_SYMLINK_NOFOLLOW) == 0) {
        file.outcome = Outcome::AlreadyThere;
        return;
    }
    // Hidden, so that a folder listing never offers it while it is written.
    const QByteArray temporary = folderOf(file.target) + temporaryName(name);
    file.descriptor = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file.descriptor < 0)
        return;
    file.temporary = temporary;
    if (!writeAll(file.descriptor, bytes))
        discard(file);
}

std::vector<Outcome> Batch::commit()
{
    // One flush of each file system written to puts every file's data on disk before any is named; where
    // that cannot be asked, each file is flushed on its own.
    std::set<QByteArray> folders;
    bool allOnDisk = true;
    for (const File& file : m_files)
        if (file.descriptor >= 0 && folders.insert(folderOf(file.target)).second)
            allOnDisk = ::syncfs(file.descriptor) == 0 && allOnDisk;
    for (File& file : m_files) {
        if (file.descriptor < 0)
            continue;
        const bool onDisk = allOnDisk || ::fsync(file.descriptor) == 0;
        const bool closed = ::close(file.descriptor) == 0;
        file.descriptor = -1;
        if (!onDisk || !closed) {
            discard(file);
            continue;
        }
        const int error = nameWithoutReplacing(file.temporary.constData(), file.target.constData());
        file.outcome = error == 0 ? Outcome::Written : error == EEXIST ? Outcome::AlreadyThere : Outcome::Failed;
        if (error == 0)
            file.temporary.clear();
        discard(file);
    }
    // The new names on disk too.
    for (const QByteArray& folder : folders)
        syncFolder(folder);

    std::vector<Outcome> outcomes;
    outcomes.reserve(m_files.size());
    for (const File& file : m_files)
        outcomes.push_back(file.outcome);
    m_files.clear();
    return outcomes;
}

void removeLeftovers(const QString& folder, const QString& extension)
{
    QByteArray path = filenames::encode(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (path.contains('\0'))
        return;
    if (!path.endsWith('/'))
        path += '/';
    const QByteArray ending = filenames::encode(extension);
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.constData()), &::closedir);
    if (!dir)
        return;
    const uid_t me = ::getuid();
    while (const dirent* entry = ::readdir(dir.get())) {
        const QByteArrayView name(entry->d_name);
        if (!isTemporaryName(name, ending))
            continue;
        const QByteArray leftover = path + name.toByteArray();
        struct stat info {};
        if (::lstat(leftover.constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == me)
            ::unlink(leftover.constData());
    }
}

Outcome write(const QString& path, const QByteArray& bytes)
{
    Batch batch;
    batch.add(path, bytes);
    return batch.commit().front();
}

} // namespace newfile
