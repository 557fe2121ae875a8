#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Writing files that must not replace one already there. Any thread; blocks while it writes.
namespace newfile {

enum class Outcome { Written, AlreadyThere, Failed };

// New files written together, flushed to disk by one request for all of them rather than one per file (a
// thousand small lists cost a thousand disk flushes otherwise). Each file is written under a hidden
// temporary name in its folder; commit() puts them all on disk and only then gives each its name, if no
// file holds that name (checked and named in one step), so an existing file is never replaced and no
// reader, crash or power loss ever shows half a file. New files get the usual permissions (0666 less the
// umask). Temporary files not committed are removed when the batch goes.
class Batch {
public:
    Batch() = default;
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    ~Batch();

    // Writes the file's contents under its temporary name.
    void add(const QString& path, const QByteArray& bytes);
    // What became of each file added since the last commit, in the order they were added.
    std::vector<Outcome> commit();
    bool isEmpty() const { return m_files.empty(); }

private:
    struct File {
        QByteArray target;
        QByteArray temporary; // empty when nothing was written
        int descriptor = -1;
        Outcome outcome = Outcome::Failed;
    };
    void discard(File& file);

    std::vector<File> m_files;
};

// Removes the temporary files that batches writing files ending in `extension` (".m3l", any letter case) into
// `folder` left there when the program was killed before their commit: only regular files of this user, named
// exactly as a batch names them.
void removeLeftovers(const QString& folder, const QString& extension);

// One file, as a batch of one.
Outcome write(const QString& path, const QByteArray& bytes);

} // namespace newfile
