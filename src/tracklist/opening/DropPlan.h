#pragma once

#include "platform/BackgroundWork.h"
#include "tracklist/opening/OutsideOpen.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QMimeData;

// What files dropped on the track list do, as from a file manager: tracks (MP3, WAV) are appended like Add
// File, and a folder's music like Add Dir, its own files first and then each folder in it, in name order,
// all the way down (an artist's folder of albums); a play-list (.m3l) or an .m3u/.m3u8 list dropped alone
// replaces the list like Load List or the import, and one dropped among other names is appended, so that
// nothing dropped before it is lost. Each dropped name goes to its command in the order dropped; other files
// are left out; a name with nothing to play changes nothing and the status bar names it.
namespace opening {

// The music of a dropped folder, album by album: each folder under it (itself first, then its folders
// in name order, depth first) that holds MP3 or WAV files, with those files' names in name order.
// A folder reached again through a link is left out. With a job, the walk gives up when it is stopped
// and counts the files it finds.
struct Album {
    QString folder;
    QStringList files;
};
std::vector<Album> albumsUnder(const QString& folder, const BackgroundWork::Job* job = nullptr);

// Whether any of the dragged data's local URLs may stand for something; cheap enough for every drag event:
// a name with a track or list ending needs no look at the disk, and the first that qualifies ends it.
bool mayHoldSomething(const QMimeData* data);

// What a drop does, found out without touching the track list: each step in the order dropped, and
// the names with nothing to play.
struct DropStep {
    enum class Kind { Tracks, FolderFiles, Fill, AppendList };
    Kind kind = Kind::Tracks;
    QString folder;
    QStringList names; // tracks or a folder's files
    std::optional<Opening> opening;
};
struct DropPlan {
    std::vector<DropStep> steps;
    QStringList refusals;
};

// Any thread; blocks while the names are looked at (each list is read once, here); with a job, gives up
// when it is stopped and counts the names and files looked at.
DropPlan planDrop(const QStringList& paths, const LengthReader& readLength, const BackgroundWork::Job* job = nullptr);
// Carries out a plan through `targets`. UI thread.
void applyDrop(const DropPlan& plan, const Targets& targets);

} // namespace opening
