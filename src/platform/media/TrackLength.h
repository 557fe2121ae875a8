#pragma once

#include <QString>

// A file's length as the Length column shows it ("3:05"), or empty text when the file cannot be read.
QString readTrackLength(const QString& path);
