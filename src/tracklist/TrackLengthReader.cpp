// Threads: see TrackLengthReader.h. Jobs own copies of their paths and reader and touch no member;
// every member but the pool is the UI thread's alone.
#include "tracklist/TrackLengthReader.h"

#include "tracklist/TrackListModel.h"

#include <QThread>

namespace {

// Small enough that rows fill steadily and a delivery costs the UI thread well under a frame;
// large enough that 50 000 entries are a couple of thousand queued calls, not 50 000.
constexpr int kBatchSize = 32;

// Readers yield to the UI thread whenever it wakes, so the window answers while a big folder is
// read. At 5, the readers of 50 000 files on 2 cores kept the UI thread waiting for a core up to
// 30 ms at a time; at 19 it is served at once, and reading is no slower.
constexpr int kReaderNice = 19;

} // namespace

TrackLengthReader::TrackLengthReader(TrackListModel& model, QObject* parent)
    : QObject(parent), m_model(model), m_pool(QThread::idealThreadCount(), kReaderNice)
{
    // A list loaded in place of this one empties it first: its lengths are no longer wanted.
    connect(&m_model, &QAbstractItemModel::modelAboutToBeReset, this, &TrackLengthReader::cancel);
}

TrackLengthReader::~TrackLengthReader()
{
}

void TrackLengthReader::read(int first, int count, const LengthReader& readLength)
{
    if (count <= 0 || !readLength || !m_model.isValidIndex(first) || !m_model.isValidIndex(first + count - 1))
        return;
    const bool starting = m_total == 0;
    if (starting)
        m_started.start();
    m_total += count;
    const quint64 firstId = m_model.entryId(first);
    m_waiting.push_back(Range{firstId, firstId + static_cast<quint64>(count), readLength});
    startBatches();
    if (starting)
        emit started();
}

void TrackLengthReader::startBatches()
{
    const int most = 4 * m_pool.threadCount();
    while (m_batchesOut < most && !m_waiting.empty()) {
        Range& range = m_waiting.front();
        std::vector<std::pair<quint64, QString>> batch;
        batch.reserve(kBatchSize);
        while (range.next < range.end && static_cast<int>(batch.size()) < kBatchSize) {
            const quint64 id = range.next++;
            // Removed before its turn: nothing to read.
            if (const int index = m_model.indexOfId(id))
                batch.emplace_back(id, m_model.entryText(index));
            else
                ++m_done;
        }
        const LengthReader readLength = range.readLength;
        if (range.next >= range.end)
            m_waiting.pop_front();
        if (batch.empty())
            continue;
        ++m_batchesOut;
        m_pool.submit<std::vector<Result>>(
            [batch = std::move(batch), readLength](const WorkerPool::Job& job) {
                std::vector<Result> results;
                results.reserve(batch.size());
                for (const auto& [id, path] : batch) {
                    // The run ended meanwhile: its results are dropped anyway.
                    if (job.stopAsked())
                        break;
                    results.push_back(Result{id, readLength(path)});
                }
                return results;
            },
            [this](const std::vector<Result>& results) { deliver(results); });
    }
}

void TrackLengthReader::deliver(const std::vector<Result>& results)
{
    --m_batchesOut;
    for (const Result& result : results) {
        // Removed meanwhile: its length is no longer wanted.
        if (const int index = m_model.indexOfId(result.id))
            m_model.setLength(index, result.length);
    }
    m_done += static_cast<int>(results.size());
    startBatches();
    emit progressed(m_done, m_total);
    endRunIfDone();
}

void TrackLengthReader::endRunIfDone()
{
    if (m_total > 0 && m_done >= m_total && m_batchesOut == 0)
        endRun();
}

void TrackLengthReader::cancel()
{
    if (m_total == 0)
        return;
    m_pool.newGeneration();
    m_waiting.clear();
    m_batchesOut = 0;
    endRun();
}

void TrackLengthReader::endRun()
{
    m_done = 0;
    m_total = 0;
    m_started.invalidate();
    emit finished();
}
