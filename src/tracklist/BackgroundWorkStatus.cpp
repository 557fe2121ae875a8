/*
 * Polls a running BackgroundWork with a 100 ms timer and mirrors its count in two status bar
 * widgets. The work's started signal starts the timer, each tick runs update, and finished stops
 * the timer and hides both widgets. Cancel only asks the work to stop; the widgets go when
 * finished arrives.
 */
#include "tracklist/BackgroundWorkStatus.h"

#include "platform/BackgroundWork.h"
#include "ui/Windows.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

BackgroundWorkStatus::BackgroundWorkStatus(BackgroundWork& work, QStatusBar& statusBar, const QString& name,
                                           QString format, QObject* parent)
    : QObject(parent), m_work(&work), m_format(std::move(format)), m_bar(&statusBar)
{
    m_text = ui::named(new QLabel(&statusBar), name + QStringLiteral("Progress"), QStringLiteral("Listing progress"));
    m_cancel = ui::named(new QPushButton(QStringLiteral("Cancel"), &statusBar), name + QStringLiteral("Cancel"),
                         QStringLiteral("Cancel listing"));
    statusBar.addPermanentWidget(m_text);
    statusBar.addPermanentWidget(m_cancel);
    hide();
    m_tick.setInterval(100);
    connect(&m_tick, &QTimer::timeout, this, &BackgroundWorkStatus::update);
    connect(&work, &BackgroundWork::started, this, [this] { m_tick.start(); });
    connect(&work, &BackgroundWork::finished, this, &BackgroundWorkStatus::hide);
    connect(m_cancel, &QPushButton::clicked, &work, &BackgroundWork::cancel);
    // Work begun before this status was made shows all the same.
    if (work.isBusy())
        m_tick.start();
}

BackgroundWorkStatus::~BackgroundWorkStatus()
{
    // The controls are the status bar's children, and the bar may stay (the main window's).
    delete m_text;
    delete m_cancel;
}

void BackgroundWorkStatus::hideBarWhenIdle()
{
    m_barHiddenWhenIdle = true;
    // isHidden asks about the label's own state, so a label shown inside a window not yet on
    // screen still keeps the bar.
    if (m_bar && m_text && m_text->isHidden())
        m_bar->hide();
}

void BackgroundWorkStatus::update()
{
    // With ticks every 100 ms, work that ends after 400 ms never shows; longer work appears at the
    // first tick from 500 ms on.
    if (!m_work || !m_work->isBusy() || m_work->elapsedMs() < kShowAfterMs)
        return;
    m_text->setText(m_format.contains(QLatin1String("%1")) ? m_format.arg(m_work->done()) : m_format);
    m_text->show();
    m_cancel->show();
    if (m_barHiddenWhenIdle && m_bar)
        m_bar->show();
}

void BackgroundWorkStatus::hide()
{
    m_tick.stop();
    // The status bar owns both widgets and may have deleted them first.
    if (!m_text || !m_cancel)
        return;
    m_text->hide();
    m_cancel->hide();
    m_text->clear();
    if (m_barHiddenWhenIdle && m_bar)
        m_bar->hide();
}
