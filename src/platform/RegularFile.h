#pragma once

#include <QString>

#include <string>

// Only regular files (or links to them) are ever opened for reading. Opening anything else can hold up
// the caller for good: a named pipe waits for a writer, a device or a socket reads without end or fails
// late. stat() itself never blocks on them.
bool isRegularFile(const std::string& path);
bool isRegularFile(const QString& path);
