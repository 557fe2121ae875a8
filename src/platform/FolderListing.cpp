/*
 * Lists a folder's regular files by reading its entries through the system's own calls, and tells
 * whether a path is a folder. Each entry passes the hidden-name test, the stat and the pattern
 * match before it is counted to the caller's progress function. The names are sorted once at the
 * end, also after an early stop.
 */
#include "platform/FolderListing.h"

#include "files/FileNames.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace folderlisting {

namespace {

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

bool matchesAny(const std::vector<QRegularExpression>& patterns, const QString& name)
{
    if (patterns.empty())
        return true;
    // Matched as shown: an escaped byte is no character the expression engine accepts.
    const QString shown = filenames::displayed(name);
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const QRegularExpression& pattern) { return pattern.match(shown).hasMatch(); });
}

} // namespace

bool isFolder(const QString& path)
{
    struct stat info {};
    return ::stat(filenames::diskPath(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

QStringList files(const QString& folder, const QStringList& patterns, Hidden hidden)
{
    return files(folder, patterns, hidden, {});
}

QStringList files(const QString& folder, const QStringList& patterns, Hidden hidden, const ListingProgress& progress)
{
    const std::unique_ptr<DIR, FolderCloser> dir(::opendir(filenames::diskPath(folder).constData()));
    if (!dir)
        return {};
    // Built once, before the loop. A wildcard must fit the whole name: "*.mp3" takes "A.MP3" but
    // not "a.mp3.bak".
    std::vector<QRegularExpression> expressions;
    for (const QString& pattern : patterns)
        expressions.push_back(QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive));

    QStringList names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const char* bytes = entry->d_name;
        if (bytes[0] == '.' && hidden == Hidden::LeftOut)
            continue;
        // stat, not lstat: a link to a file is the file; "." and ".." are folders and drop out here.
        struct stat info {};
        // Looked up relative to the open folder; an entry gone since it was read, or a link to
        // nothing, is skipped.
        if (::fstatat(::dirfd(dir.get()), bytes, &info, 0) != 0 || !S_ISREG(info.st_mode))
            continue;
        const QString name = filenames::decode(bytes);
        if (!matchesAny(expressions, name))
            continue;
        names.append(name);
        if (progress && !progress(static_cast<int>(names.size())))
            break;
    }
    // Names equal but for case fall back to exact order, "A.mp3" before "a.mp3", so the result
    // does not vary with the order on disk. contents() sorts by the same rule.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

} // namespace folderlisting
