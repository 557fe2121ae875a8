#pragma once

#include <QByteArray>
#include <QString>

// Writing a file that must not replace one already there. Any thread; blocks while it writes.
namespace newfile {

enum class Outcome { Written, AlreadyThere, Failed };

// Writes a whole file under a hidden temporary name in the same folder, flushes it to disk and then gives it
// its name only if no file holds that name (checked and named in one step), so an existing file is never
// replaced and no reader ever sees half a file. The new file gets the usual permissions (0666 less the umask).
// On any failure nothing is left behind.
Outcome write(const QString& path, const QByteArray& bytes);

} // namespace newfile
