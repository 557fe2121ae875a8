#include "tracklist/BackgroundWorkStatus.h"

#include "platform/BackgroundWork.h"
#include "ui/Windows.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

BackgroundWorkStatus::BackgroundWorkStatus(BackgroundWork& work, QStatusBar& statusBar, const QString& name,
                                           QString format, QObject* parent)
    : QObject(parent), m_work(work), m_format(std::move(format))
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
}

void BackgroundWorkStatus::update()
{
    if (!m_work.isBusy() || m_work.elapsedMs() < kShowAfterMs)
        return;
    m_text->setText(m_format.contains(QLatin1String("%1")) ? m_format.arg(m_work.done()) : m_format);
    m_text->show();
    m_cancel->show();
}

void BackgroundWorkStatus::hide()
{
    m_tick.stop();
    m_text->hide();
    m_cancel->hide();
    m_text->clear();
}
