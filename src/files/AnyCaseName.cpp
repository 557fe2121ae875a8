/*
 * Looks up files under given names whose letter case on the disk may differ. Exact names are tried
 * first, and when all of them hit, the folder is never opened. Otherwise one pass over the folder
 * holds each entry against the names still open and keeps the best match for each until the pass
 * ends.
 */
#include "files/AnyCaseName.h"

#include "files/FileNames.h"
#include "files/RegularFile.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace anycase {

namespace {

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A wanted name's bytes, so most of a large folder's names are told apart without decoding them.
struct Wanted {
    QString name;
    QByteArray bytes;
    bool ascii;
};

bool sameInAnyCase(const Wanted& wanted, QByteArrayView entry)
{
    // Both sides must be ASCII here, since Unicode case folding can match an ASCII letter with one
    // beyond ASCII, as "k" with the Kelvin sign. The sizes must agree because qstrnicmp stops
    // after entry.size() bytes: "cover" would otherwise equal "cover.jpg".
    if (wanted.ascii && isAscii(entry))
        return entry.size() == wanted.bytes.size() &&
               qstrnicmp(entry.data(), wanted.bytes.constData(), entry.size()) == 0;
    return filenames::decode(entry).compare(wanted.name, Qt::CaseInsensitive) == 0;
}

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
        // A miss takes an empty place, so found, wanted and bestName all keep the indexes of
        // names.
        found.append(isFile ? exact : QString());
        anyMissing = anyMissing || !isFile;
    }
    if (!anyMissing)
        return found;

    const std::unique_ptr<DIR, FolderCloser> dir(
        ::opendir(filenames::diskPath(folder.isEmpty() ? QStringLiteral(".") : folder).constData()));
    if (!dir)
        return found;
    std::vector<Wanted> wanted;
    for (const QString& name : names) {
        QByteArray bytes = filenames::encode(name);
        const bool ascii = isAscii(bytes);
        wanted.push_back({name, std::move(bytes), ascii});
    }
    QStringList bestName(names.size());
    while (const dirent* entry = ::readdir(dir.get())) {
        const QByteArrayView bytes(entry->d_name);
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (!found[i].isEmpty() || names[i].isEmpty())
                continue; // found by its exact name, or no name to look for
            if (!sameInAnyCase(wanted[i], bytes))
                continue;
            const QString candidate = filenames::decode(bytes);
            // readdir promises no order, so the smallest name wins: "COVER.jpg" replaces
            // "Cover.jpg", as 'O' sorts before 'o'. Comparing before fstatat spares a disk access
            // for a name that has already lost.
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
    // front() always has an element: findFiles returns one per name, found or not.
    return findFiles(folder, {name}).front();
}

} // namespace anycase
