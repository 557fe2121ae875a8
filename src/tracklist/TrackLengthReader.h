#pragma once

// Threads: the UI thread adds work and receives results; the reader's own WorkerPool (one thread
// per core, at nice 19) opens the files. Only entry ids, paths and length texts cross, as the pool's
// queued results, tagged with the generation of the run they belong to.

#include "platform/WorkerPool.h"
#include "tracklist/TrackLoading.h"

#include <QElapsedTimer>
#include <QObject>
#include <deque>

class TrackListModel;

// Reads the Length of entries already in the track list off the UI thread and fills each entry's
// cell as its result arrives. A result finds its entry by the entry's id, so removing entries
// meanwhile is safe; emptying the list (a list loaded in its place) or cancel() drops the work not
// yet done and every result still on its way. The EntryAppender it is given to asks it for new
// entries' lengths. Created, used and destroyed on the UI thread; destruction drops the reads not
// started and waits for those under way (a batch gives up between two files).
class TrackLengthReader : public QObject {
    Q_OBJECT
public:
    explicit TrackLengthReader(TrackListModel& model, QObject* parent = nullptr);
    ~TrackLengthReader() override;

    // Reads the lengths of `count` entries from `first` (1-based) with `readLength`, which runs on
    // the pool's threads and must be safe to call there.
    void read(int first, int count, const LengthReader& readLength);
    // Stops the run: the entries not yet read keep an empty Length.
    void cancel();

    bool isReading() const { return m_total > 0; }
    // Entries read and entries asked for in the current run (since the reader was last idle).
    int done() const { return m_done; }
    int total() const { return m_total; }
    // Milliseconds since the current run started.
    qint64 elapsedMs() const { return m_started.isValid() ? m_started.elapsed() : 0; }
    // Batches read or being read whose results have not come back (delivered or dropped) yet.
    int batchesUnderWay() const { return m_pool.jobsUnderWay(); }

signals:
    // A run began: the reader was idle and is asked for lengths.
    void started();
    // After every batch of results of the current run.
    void progressed(int done, int total);
    // The run ended: every length asked for arrived, or it was cancelled.
    void finished();

private:
    struct Result {
        quint64 id;
        QString length;
    };
    // Entries added together have consecutive ids: a run's work is kept as id ranges and turned into
    // paths a batch at a time, so asking for 50 000 lengths costs the UI thread next to nothing.
    struct Range {
        quint64 next;
        quint64 end;
        LengthReader readLength;
    };
    // Keeps a few batches queued on the pool, so its threads never wait for the UI thread.
    void startBatches();
    void deliver(const std::vector<Result>& results);
    void endRunIfDone();
    void endRun();

    TrackListModel& m_model;
    int m_done = 0;
    int m_total = 0;
    std::deque<Range> m_waiting;
    int m_batchesOut = 0;
    QElapsedTimer m_started;
    // Each run is a generation of the pool: ending a run drops its results still on their way.
    WorkerPool m_pool;
};
