#pragma once

#include "app/CommandLineOpen.h"
#include "platform/BackgroundWork.h"

#include <QObject>
#include <QStringList>
#include <optional>
#include <vector>

class ListWiring;
class QAbstractItemView;
class QDropEvent;
class QMimeData;

// Files dropped on the track list, as from a file manager: tracks (MP3, WAV) are appended like Add
// File, and a folder's music like Add Dir, its own files first and then each folder in it, in name order,
// all the way down (an artist's folder of albums); a play-list (.m3l) or an .m3u/.m3u8 list dropped alone replaces
// the list like Load List or the import, and one dropped among other names is appended, so that nothing
// dropped before it is lost. Each dropped name goes to its command in the order dropped; other files and
// anything not on the local disk are left out; a name with nothing to play changes nothing and the
// status bar names it. What the names hold is found out off the UI thread (a drop of 50 000 files, or of
// a whole music library, would freeze the window); drops go in in the order dropped. UI thread only.
class TrackListDrops : public QObject {
    Q_OBJECT
public:
    // Takes every drag over the view and its viewport; the view must outlive this object.
    TrackListDrops(QAbstractItemView& view, commandline::Targets targets, QObject* parent = nullptr);

    // Drops onto the main window's list commands; owned by `lists`, so it lives as long as they do.
    static TrackListDrops* install(QAbstractItemView& view, ListWiring& lists);

    // What a dropped file or folder stands for; nothing for a file of another type.
    static std::optional<commandline::ArgumentKind> kindOf(const QString& path);

    // The music of a dropped folder, album by album: each folder under it (itself first, then its folders
    // in name order, depth first) that holds MP3 or WAV files, with those files' names in name order.
    // A folder reached again through a link is left out.
    struct Album {
        QString folder;
        QStringList files;
    };
    // With a job, the walk gives up when it is stopped and counts the files it finds.
    static std::vector<Album> albumsUnder(const QString& folder, const BackgroundWork::Job* job = nullptr);

    // Whether any of the dragged data's URLs may stand for something; cheap enough for every drag event:
    // a name with a track or list ending needs no look at the disk, and the first that qualifies ends it.
    static bool mayHoldSomething(const QMimeData* data);

    // What a drop does, found out without touching the track list: each step in the order dropped, and
    // the names with nothing to play. Any thread; blocks while the names are looked at; with a job, gives
    // up when it is stopped and counts the names and files looked at.
    struct Step {
        enum class Kind { Tracks, FolderFiles, Fill, AppendEntries };
        Kind kind = Kind::Tracks;
        QString folder;
        QStringList names; // tracks, a folder's files or a list's entries
        std::optional<commandline::Opening> opening;
    };
    struct Plan {
        std::vector<Step> steps;
        QStringList refusals;
    };
    static Plan plan(const QStringList& paths, const LengthReader& readLength,
                     const BackgroundWork::Job* job = nullptr);
    // Carries out a plan through `targets`. UI thread.
    static void apply(const Plan& plan, const commandline::Targets& targets);

    // Opens the dropped paths (droppable ones) in their order through `targets`, at once.
    static void openDropped(const QStringList& paths, const commandline::Targets& targets);

    // The drops being looked at off the UI thread; cancel() drops them.
    BackgroundWork& work() { return m_work; }

signals:
    // A drop was carried out (or cancelled).
    void dropHandled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Accepts the drag as a copy (a file manager must never move the files away) when it holds
    // something to add.
    static bool acceptCopy(QDropEvent& event, bool holdsSomething);

    commandline::Targets m_targets;
    BackgroundWork m_work;
    // Whether the drag under way holds something to add: learnt once as it enters, since looking
    // at every name on each movement of a drag of thousands froze the window.
    bool m_dragHoldsSomething = false;
};
