#include "platform/BackgroundWork.h"

BackgroundWork::BackgroundWork(QObject* parent) : QObject(parent)
{
    // One thread: jobs run in the order queued, so their results come in that order too.
    m_pool.setMaxThreadCount(1);
}

BackgroundWork::~BackgroundWork()
{
    m_generation.fetch_add(1);
    m_pool.clear();
    m_pool.waitForDone();
}

void BackgroundWork::cancel()
{
    m_generation.fetch_add(1);
    m_pool.clear();
    if (m_pending == 0)
        return;
    m_pending = 0;
    emit finished();
    emit cancelled();
}
