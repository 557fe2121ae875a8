#pragma once

#include "tracklist/TrackLoading.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <deque>

class TrackLengthReader;
class TrackListModel;

// Appends long runs of entries to the track list a chunk at a time, one chunk per turn of the event
// loop, so that the UI thread is never busy for long at a stretch: a single insertion of 50 000
// entries held it for ~65 ms. Runs keep their order: a run given while another is still being fed
// waits behind it. The first chunk of a run given to an idle feeder goes in at once, so a short run
// is there on return. Emptying the list (a list loaded in its place) drops what is still waiting;
// removing entries meanwhile is safe, since chunks only ever go at the end. The EntryAppender it is
// given to sends long runs through it. UI thread only.
class EntryFeeder : public QObject {
    Q_OBJECT
public:
    // Each chunk's lengths are read by `lengths` (none: at once, as each chunk goes in).
    explicit EntryFeeder(TrackListModel& model, TrackLengthReader* lengths = nullptr, QObject* parent = nullptr);
    ~EntryFeeder() override;

    // Entries at most per chunk, and the UI thread's time at most per turn (a chunk always goes in whole).
    // Each turn also costs the view a layout of the whole list, so turns are kept short.
    static constexpr qsizetype kChunk = 1000;
    static constexpr qint64 kTurnBudgetMs = 2;

    // Appends the texts after whatever is still waiting; each chunk's lengths are read as
    // trackloading::appendNow reads them.
    void append(const QStringList& texts, const LengthReader& readLength);
    // The same for a folder's files, each name joined with the folder as its chunk goes in.
    void appendInFolder(const QString& folder, const QStringList& names, const LengthReader& readLength);
    // Puts everything still waiting into the list now (the program is closing and saves the list).
    void finishNow();
    // Entries given but not yet in the list.
    qsizetype waiting() const { return m_waiting; }

signals:
    // Everything given has gone into the list (or was dropped).
    void idle();

private:
    struct Run {
        QStringList texts;
        // When set, each text is a name in this folder.
        QString folder;
        qsizetype next = 0;
        LengthReader readLength;
    };
    void enqueue(Run run);
    void feedOneChunk();
    void feedTurn();
    void dropWaiting();

    TrackListModel& m_model;
    TrackLengthReader* m_lengths;
    std::deque<Run> m_runs;
    qsizetype m_waiting = 0;
    QTimer m_turn;
};
