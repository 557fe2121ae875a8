// Threads: see TrackLengthReader.h. Tasks own copies of their paths and reader, read m_run
// (atomic) and post their results to the UI thread; every other member is the UI thread's alone.
#include "tracklist/TrackLengthReader.h"

#include "tracklist/TrackListModel.h"

#include <QThread>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Small enough that rows fill steadily and a delivery costs the UI thread well under a frame;
// large enough that 50 000 entries are a couple of thousand queued calls, not 50 000.
constexpr int kBatchSize = 32;

// Readers yield to the UI thread whenever it wakes, so the window answers while a big folder is
// read. Linux nice values are per thread. At 5, the readers of 50 000 files on 2 cores kept the UI
// thread waiting for a core up to 30 ms at a time; at 19 it is served at once, and reading is no slower.
void yieldToTheUiThread()
{
    thread_local const bool lowered = ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19) == 0;
    (void)lowered;
}

} // namespace

TrackLengthReader::TrackLengthReader(TrackListModel& model, QObject* parent) : QObject(parent), m_model(model)
{
    m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    // A list loaded in place of this one empties it first: its lengths are no longer wanted.
    connect(&m_model, &QAbstractItemModel::modelAboutToBeReset, this, &TrackLengthReader::cancel);
}

TrackLengthReader::~TrackLengthReader()
{
    ++m_run;
    m_pool.clear();
    m_pool.waitForDone();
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
    const int most = 4 * m_pool.maxThreadCount();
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
        const quint64 run = m_run;
        m_pool.start([this, run, batch = std::move(batch), readLength] {
            yieldToTheUiThread();
            std::vector<Result> results;
            results.reserve(batch.size());
            for (const auto& [id, path] : batch) {
                if (run != m_run)
                    return;
                results.push_back(Result{id, readLength(path)});
            }
            QMetaObject::invokeMethod(
                this, [this, run, results = std::move(results)] { deliver(run, results); }, Qt::QueuedConnection);
        });
    }
}

void TrackLengthReader::deliver(quint64 run, const std::vector<Result>& results)
{
    if (run != m_run)
        return;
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
    ++m_run;
    m_pool.clear();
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
