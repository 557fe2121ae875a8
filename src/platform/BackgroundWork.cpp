#include "platform/BackgroundWork.h"

#include <QCoreApplication>
#include <QEvent>

#include <thread>

namespace {

// A job's result on its way to the owner: made on the worker, handled and deleted on the owner's thread
// (or deleted with the owner, unhandled).
class DeliveryEvent : public QEvent {
public:
    using Delivery = std::function<void(BackgroundWork& owner)>;

    explicit DeliveryEvent(Delivery handOver) : QEvent(type()), delivery(std::move(handOver)) {}
    static QEvent::Type type()
    {
        static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
        return registered;
    }

    Delivery delivery;
};

} // namespace

BackgroundWork::BackgroundWork(QObject* parent) : QObject(parent)
{
    m_shared->owner = this;
}

BackgroundWork::~BackgroundWork()
{
    m_shared->generation.fetch_add(1);
    const std::lock_guard lock(m_shared->mutex);
    m_shared->owner = nullptr;
    m_shared->jobs.clear();
    // A delivery posted before this point goes with this object: QObject deletes the events posted to it.
}

void BackgroundWork::cancel()
{
    m_shared->generation.fetch_add(1);
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->jobs.clear();
    }
    if (m_pending == 0)
        return;
    m_pending = 0;
    emit finished();
    emit cancelled();
}

void BackgroundWork::queue(std::function<void()> job)
{
    const std::lock_guard lock(m_shared->mutex);
    m_shared->jobs.push_back(std::move(job));
    if (m_shared->workerRunning)
        return;
    m_shared->workerRunning = true;
    // Detached: nobody waits for a job stuck on a slow disk. The thread holds the shared block until it ends,
    // and ends as soon as no job is left, whether the owner is still there or not.
    std::thread([shared = m_shared] { workThrough(shared); }).detach();
}

void BackgroundWork::workThrough(const std::shared_ptr<Shared>& shared)
{
    for (;;) {
        std::function<void()> job;
        {
            const std::lock_guard lock(shared->mutex);
            if (shared->jobs.empty()) {
                shared->workerRunning = false;
                return;
            }
            job = std::move(shared->jobs.front());
            shared->jobs.pop_front();
        }
        job();
    }
}

void BackgroundWork::deliver(Shared& shared, quint64 generation, Delivery delivery)
{
    const std::lock_guard lock(shared.mutex);
    if (!shared.owner || shared.generation.load() != generation) {
        shared.dropped.fetch_add(1);
        return;
    }
    // An event rather than a queued call: the result then always ends on the owner's thread, handled or not.
    QCoreApplication::postEvent(shared.owner, new DeliveryEvent(std::move(delivery)));
}

bool BackgroundWork::event(QEvent* event)
{
    if (event->type() != DeliveryEvent::type())
        return QObject::event(event);
    auto* delivery = static_cast<DeliveryEvent*>(event);
    delivery->delivery(*this);
    return true;
}
