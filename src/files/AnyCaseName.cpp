#include "files/AnyCaseName.h"

#include "files/FileNames.h"
#include "files/RegularFile.h"

#include <memory>

#include <dirent.h>
#include <sys/stat.h>

namespace anycase {

namespace {

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

QString joined(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

} // namespace

QStringList findFiles(const QString& folder, const QStringList& names)
{
    QStringList found;
    bool anyMissing = false;
    for (const QString& name : names) {
        const QString exact = joined(folder, name);
        const bool isFile = !name.isEmpty() && isRegularFile(exact);
        found.append(isFile ? exact : QString());
        anyMissing = anyMissing || !isFile;
    }
    if (!anyMissing)
        return found;

    const std::unique_ptr<DIR, FolderCloser> dir(
        ::opendir(filenames::diskPath(folder.isEmpty() ? QStringLiteral(".") : folder).constData()));
    if (!dir)
        return found;
    QStringList bestName(names.size());
    while (const dirent* entry = ::readdir(dir.get())) {
        const QString candidate = filenames::decode(entry->d_name);
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (!found[i].isEmpty())
                continue; // the exact name is a file
            if (candidate.compare(names[i], Qt::CaseInsensitive) != 0)
                continue;
            if (!bestName[i].isEmpty() && bestName[i] < candidate)
                continue;
            // stat, not lstat: a link to a file is the file; a folder bearing the name is none.
            struct stat info {};
            if (::fstatat(::dirfd(dir.get()), entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode))
                continue;
            bestName[i] = candidate;
        }
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!bestName[i].isEmpty())
            found[i] = joined(folder, bestName[i]);
    }
    return found;
}

QString findFile(const QString& folder, const QString& name)
{
    return findFiles(folder, {name}).front();
}

} // namespace anycase
