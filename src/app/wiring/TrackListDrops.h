#pragma once

#include "app/CommandLineOpen.h"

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
// status bar names it. UI thread only.
class TrackListDrops : public QObject {
    Q_OBJECT
public:
    // Takes every drag over the view and its viewport; the view must outlive this object.
    TrackListDrops(QAbstractItemView& view, commandline::Targets targets, QObject* parent = nullptr);

    // Drops onto the main window's list commands; owned by `lists`, so it lives as long as they do.
    static TrackListDrops* install(QAbstractItemView& view, ListWiring& lists);

    // What a dropped file or folder stands for; nothing for a file of another type.
    static std::optional<commandline::ArgumentKind> kindOf(const QString& path);

    // The local paths among the dragged data's URLs that stand for something, in their order.
    static QStringList droppablePaths(const QMimeData* data);

    // The music of a dropped folder, album by album: each folder under it (itself first, then its folders
    // in name order, depth first) that holds MP3 or WAV files, with those files' names in name order.
    // A folder reached again through a link is left out.
    struct Album {
        QString folder;
        QStringList files;
    };
    static std::vector<Album> albumsUnder(const QString& folder);

    // Opens the dropped paths (droppable ones) in their order through `targets`.
    static void openDropped(const QStringList& paths, const commandline::Targets& targets);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Accepts the drag as a copy (a file manager must never move the files away) when it holds
    // something to add.
    static bool acceptCopy(QDropEvent& event, bool holdsSomething);

    commandline::Targets m_targets;
    // Whether the drag under way holds something to add: learnt once as it enters, since looking
    // at every name on each movement of a drag of thousands froze the window.
    bool m_dragHoldsSomething = false;
};
