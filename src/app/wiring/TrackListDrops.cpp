#include "app/wiring/TrackListDrops.h"

#include "app/wiring/ListWiring.h"
#include "files/FileNames.h"
#include "tracklist/opening/DropPlan.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

TrackListDrops::TrackListDrops(QAbstractItemView& view, opening::Targets targets, QObject* parent)
    : QObject(parent), m_targets(std::move(targets))
{
    // Drops land on the viewport; one over the header reaches the view itself.
    for (QWidget* widget : {static_cast<QWidget*>(&view), view.viewport()}) {
        widget->setAcceptDrops(true);
        widget->installEventFilter(this);
    }
}

TrackListDrops* TrackListDrops::install(QAbstractItemView& view, ListWiring& lists)
{
    opening::Targets targets = lists.openingTargets();
    // A dropped track is added as Add File adds it, without reading it twice; one that cannot be played
    // is passed over with a word in the status bar when its turn comes.
    targets.readLength = {};
    return new TrackListDrops(view, std::move(targets), &lists);
}

bool TrackListDrops::acceptCopy(QDropEvent& event, bool holdsSomething)
{
    // A source that offers no copy is turned down, even when the data would be welcome.
    if (!(event.possibleActions() & Qt::CopyAction) || !holdsSomething) {
        event.ignore();
        return false;
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return true;
}

bool TrackListDrops::eventFilter(QObject* watched, QEvent* event)
{
    // Every drag event stops here: the view's own drop handling would hand the data to the model.
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto& drag = *static_cast<QDropEvent*>(event);
        m_dragHoldsSomething = opening::mayHoldSomething(drag.mimeData());
        acceptCopy(drag, m_dragHoldsSomething);
        return true;
    }
    case QEvent::DragMove:
        acceptCopy(*static_cast<QDropEvent*>(event), m_dragHoldsSomething);
        return true;
    case QEvent::DragLeave:
        return true;
    case QEvent::Drop: {
        auto& drop = *static_cast<QDropEvent*>(event);
        if (!acceptCopy(drop, opening::mayHoldSomething(drop.mimeData())))
            return true;
        QStringList paths;
        for (const QUrl& url : drop.mimeData()->urls())
            if (const QString path = filenames::localPath(url); !path.isEmpty())
                paths.append(path);
        const LengthReader readLength = m_targets.readLength;
        m_work.run<opening::DropPlan>(
            [paths, readLength](const BackgroundWork::Job& job) { return opening::planDrop(paths, readLength, &job); },
            [this](opening::DropPlan found) {
                opening::applyDrop(found, m_targets);
                emit dropHandled();
            });
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
