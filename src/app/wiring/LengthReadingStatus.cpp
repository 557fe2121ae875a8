/*
 * Follows a length run through the reader's signals and a timer, and shows its count and Cancel
 * button once the run has lasted long enough. The start of a run starts the timer; ticks and
 * progress reports both lead to update(), and the finish leads to hide(), which stops the timer
 * until the next run.
 */
#include "app/wiring/LengthReadingStatus.h"

#include "tracklist/TrackLengthReader.h"
#include "ui/Windows.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

LengthReadingStatus::LengthReadingStatus(TrackLengthReader& reader, QStatusBar& statusBar, QObject* parent)
    : QObject(parent), m_reader(reader)
{
    m_text = ui::named(new QLabel(&statusBar), QStringLiteral("lengthProgress"), QStringLiteral("Length progress"));
    m_cancel = ui::named(new QPushButton(QStringLiteral("Cancel"), &statusBar), QStringLiteral("lengthCancel"),
                         QStringLiteral("Cancel length reading"));
    statusBar.addPermanentWidget(m_text);
    statusBar.addPermanentWidget(m_cancel);
    hide();
    // A tick every 100 ms makes the text appear between about 500 and 600 ms into a run.
    m_tick.setInterval(100);
    connect(&m_tick, &QTimer::timeout, this, &LengthReadingStatus::update);
    connect(&reader, &TrackLengthReader::started, this, [this] { m_tick.start(); });
    connect(&reader, &TrackLengthReader::progressed, this, &LengthReadingStatus::update);
    connect(&reader, &TrackLengthReader::finished, this, &LengthReadingStatus::hide);
    connect(m_cancel, &QPushButton::clicked, &reader, &TrackLengthReader::cancel);
}

void LengthReadingStatus::update()
{
    // At 400 ms this returns and the widgets stay hidden; from 500 ms on, each call refreshes the
    // count.
    if (!m_reader.isReading() || m_reader.elapsedMs() < kShowAfterMs)
        return;
    m_text->setText(QStringLiteral("READING LENGTHS: %1 OF %2").arg(m_reader.done()).arg(m_reader.total()));
    m_text->show();
    m_cancel->show();
}

void LengthReadingStatus::hide()
{
    m_tick.stop();
    m_text->hide();
    m_cancel->hide();
    m_text->clear();
}
