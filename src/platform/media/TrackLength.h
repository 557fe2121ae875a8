#pragma once

#include <QString>

// A file's length as the Length column shows it ("3:05"; "0:00" for a sound file without audio), or empty
// text when the file cannot be read.
QString readTrackLength(const QString& path);
