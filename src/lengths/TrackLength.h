#pragma once

#include <QString>

// A file's length in seconds; 0 when it cannot be read or holds no audio. A length longer than one second
// per byte of the file is no real recording's (a damaged or forged header) and counts as unreadable.
double readTrackSeconds(const QString& path);

// A file's length as the Length column shows it ("3:05"; "0:00" for a sound file without audio), or empty
// text when the file cannot be read.
QString readTrackLength(const QString& path);
