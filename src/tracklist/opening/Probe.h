#pragma once

#include "tracklist/TrackLoading.h"
#include "tracklist/listfiles/ListFileContents.h"
#include "tracklist/opening/FileKind.h"

#include <QString>
#include <QStringList>
#include <optional>

// Looking at what a name from outside holds before anything is changed, so that a name with nothing to
// play changes nothing and says why.
namespace opening {

// What a name was found to hold.
struct Opening {
    FileKind kind = FileKind::Track;
    QString name;          // as its command takes it (a folder: the prefix of its files' entries)
    QStringList files;     // a folder's files
    ListFileContents list; // a list as read: its loader takes it from here, the file is not read again
};

// An Opening, or why there is nothing to open ("not found", "cannot be read", ...).
struct Probe {
    std::optional<Opening> opening;
    QString refusal;
};

// Looks at what `name` holds as a `kind`, without touching the track list: a track must be a regular file
// whose length `readLength` reads (not checked without one); a list must be a readable regular file (a pipe
// would block) naming at least one track, and one entry at least must be a regular file (an entry naming a
// stream or a missing file plays nothing: a list of only those "holds no file that exists"); a folder must hold
// at least one MP3 file (its WAV files are left out), and its opening takes the folder with a "/" appended (not
// to the root) as its name. Any thread (`readLength` must be safe to call there); blocks while the file or
// folder is read.
Probe probe(const QString& name, FileKind kind, const LengthReader& readLength);
// The same for the name's fileKind().
Probe probe(const QString& name, const LengthReader& readLength);

// The status bar's line for a name that was not opened: "NOT OPENED: /m/x.wav (not found)".
QString refusalMessage(const QString& name, const QString& refusal);

} // namespace opening
