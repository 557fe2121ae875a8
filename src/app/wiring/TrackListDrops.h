#pragma once

#include "platform/BackgroundWork.h"
#include "tracklist/opening/OutsideOpen.h"

#include <QObject>

class ListWiring;
class QAbstractItemView;
class QDropEvent;

// Files dropped on the track list go in as opening::planDrop says. What the names hold is found out off the
// UI thread (a drop of 50 000 files, or of a whole music library, would freeze the window); drops go in in
// the order dropped. Anything not on the local disk is left out. UI thread only.
class TrackListDrops : public QObject {
    Q_OBJECT
public:
    // Takes every drag over the view and its viewport; the view must outlive this object.
    TrackListDrops(QAbstractItemView& view, opening::Targets targets, QObject* parent = nullptr);

    // Drops onto the main window's list commands; owned by `lists`, so it lives as long as they do.
    static TrackListDrops* install(QAbstractItemView& view, ListWiring& lists);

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

    opening::Targets m_targets;
    BackgroundWork m_work;
    // Whether the drag under way holds something to add: learnt once as it enters, since looking
    // at every name on each movement of a drag of thousands froze the window.
    bool m_dragHoldsSomething = false;
};
