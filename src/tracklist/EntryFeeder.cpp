/*
 * Queues runs of entries and moves them into the model in chunks. An idle feeder inserts the first
 * chunk inside the append call; a zero-interval, single-shot timer then feeds the rest, restarted
 * after each turn while runs remain. The queue and the waiting count must change together.
 */
#include "tracklist/EntryFeeder.h"

#include "tracklist/AddTracks.h"
#include "tracklist/TrackListModel.h"

#include <algorithm>

EntryFeeder::EntryFeeder(TrackListModel& model, TrackLengthReader* lengths, QObject* parent)
    : QObject(parent), m_model(model), m_lengths(lengths)
{
    m_turn.setSingleShot(true);
    m_turn.setInterval(0);
    connect(&m_turn, &QTimer::timeout, this, &EntryFeeder::feedTurn);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &EntryFeeder::dropWaiting);
}

EntryFeeder::~EntryFeeder() = default;

void EntryFeeder::append(const QStringList& texts, const LengthReader& readLength)
{
    enqueue(Run{texts, {}, 0, readLength});
}

void EntryFeeder::appendInFolder(const QString& folder, const QStringList& names, const LengthReader& readLength)
{
    enqueue(Run{names, folder, 0, readLength});
}

void EntryFeeder::enqueue(Run run)
{
    if (run.texts.isEmpty())
        return;
    const bool wasIdle = m_runs.empty();
    m_waiting += run.texts.size();
    m_runs.push_back(std::move(run));
    // A run behind another inserts nothing here, so many appends in a row do not each add a
    // chunk's work to this turn.
    if (wasIdle)
        feedOneChunk();
    if (m_runs.empty())
        emit idle();
    else
        m_turn.start();
}

void EntryFeeder::feedOneChunk()
{
    Run& run = m_runs.front();
    // A run of 2500 entries goes in as 1000, 1000 and 500.
    const qsizetype size = std::min(kChunk, run.texts.size() - run.next);
    QStringList chunk;
    // A null folder marks texts that are complete entries; append passes one.
    if (run.folder.isNull()) {
        chunk = run.next == 0 && size == run.texts.size() ? run.texts : run.texts.mid(run.next, size);
    } else {
        chunk.reserve(size);
        for (qsizetype i = run.next; i < run.next + size; ++i)
            chunk.append(AddTracks::joinFolder(run.folder, run.texts[i]));
    }
    // The queue is brought up to date before the insertion, because the model's signals can lead
    // back here, as a reset does to dropWaiting. The reader is copied since pop_front destroys the
    // run it belongs to.
    run.next += size;
    m_waiting -= size;
    const LengthReader readLength = run.readLength;
    if (run.next == run.texts.size())
        m_runs.pop_front();
    trackloading::appendNow(m_model, m_lengths, chunk, readLength);
}

void EntryFeeder::feedTurn()
{
    QElapsedTimer spent;
    spent.start();
    while (!m_runs.empty() && spent.elapsed() < kTurnBudgetMs)
        feedOneChunk();
    if (m_runs.empty())
        emit idle();
    else
        m_turn.start();
}

void EntryFeeder::finishNow()
{
    if (m_runs.empty())
        return;
    // A timer left running would fire on the empty queue and emit idle a second time.
    m_turn.stop();
    while (!m_runs.empty())
        feedOneChunk();
    emit idle();
}

void EntryFeeder::dropWaiting()
{
    if (m_runs.empty())
        return;
    m_runs.clear();
    m_waiting = 0;
    m_turn.stop();
    emit idle();
}
