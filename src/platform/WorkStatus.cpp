/*
 * Polls running work through the Watch callbacks and shows its progress in a status bar.
 * workStarted only starts a timer; its ticks call refresh, which reveals the label and button once
 * the work has lasted long enough, and workEnded stops the timer and hides them. Guarded pointers
 * let the work or the bar go first.
 */
#include "platform/WorkStatus.h"

#include "platform/BackgroundWork.h"
#include "ui/Windows.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

WorkStatus::WorkStatus(QObject& work, Watch watch, QStatusBar& statusBar, const Names& names, QObject* parent)
    : QObject(parent), m_work(&work), m_watch(std::move(watch)), m_bar(&statusBar)
{
    m_text = ui::named(new QLabel(&statusBar), names.name + QStringLiteral("Progress"), names.progressRole);
    m_cancel = ui::named(new QPushButton(QStringLiteral("Cancel"), &statusBar), names.name + QStringLiteral("Cancel"),
                         names.cancelRole);
    statusBar.addPermanentWidget(m_text);
    statusBar.addPermanentWidget(m_cancel);
    workEnded();
    m_tick.setInterval(100);
    connect(&m_tick, &QTimer::timeout, this, &WorkStatus::refresh);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_work)
            m_watch.cancel();
    });
    // Work already under way gave its start before this object listened, so the timer starts here.
    if (m_watch.busy())
        workStarted();
}

WorkStatus::WorkStatus(BackgroundWork& work, QStatusBar& statusBar, const QString& name, QString format,
                       QObject* parent)
    : WorkStatus(work,
                 Watch{[&work] { return work.isBusy(); }, [&work] { return work.elapsedMs(); },
                       [&work, format = std::move(format)] {
                           // With 1200 done, "%1 FILES" gives "1200 FILES"; arg() on a text
                           // without %1 would log a warning.
                           return format.contains(QLatin1String("%1")) ? format.arg(work.done()) : format;
                       },
                       [&work] { work.cancel(); }},
                 statusBar, Names{name, QStringLiteral("Listing progress"), QStringLiteral("Cancel listing")}, parent)
{
    connect(&work, &BackgroundWork::started, this, &WorkStatus::workStarted);
    connect(&work, &BackgroundWork::finished, this, &WorkStatus::workEnded);
}

WorkStatus::~WorkStatus()
{
    // The controls are the status bar's children, and the bar may stay (the main window's).
    delete m_text;
    delete m_cancel;
}

void WorkStatus::hideBarWhenIdle()
{
    m_barHiddenWhenIdle = true;
    // isHidden() is about the label itself, even in a window not yet shown; progress already
    // showing keeps the bar.
    if (m_bar && m_text && m_text->isHidden())
        m_bar->hide();
}

void WorkStatus::workStarted()
{
    m_tick.start();
}

void WorkStatus::refresh()
{
    // m_work is tested before the callbacks, which may refer to the destroyed work. At 400 ms
    // nothing shows yet, at 500 it does.
    if (!m_work || !m_text || !m_watch.busy() || m_watch.elapsedMs() < kShowAfterMs)
        return;
    m_text->setText(m_watch.text());
    m_text->show();
    m_cancel->show();
    if (m_barHiddenWhenIdle && m_bar)
        m_bar->show();
}

void WorkStatus::workEnded()
{
    m_tick.stop();
    // The bar takes its child controls with it when destroyed, which leaves these pointers null.
    if (!m_text || !m_cancel)
        return;
    m_text->hide();
    m_cancel->hide();
    m_text->clear();
    if (m_barHiddenWhenIdle && m_bar)
        m_bar->hide();
}
