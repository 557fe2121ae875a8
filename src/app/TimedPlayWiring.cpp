/*
 * Ties the timed play controls of the main window to a TimedPlay object. Clicks and Timer1's
 * timeouts are passed on to m_timedPlay, and View gives it the way back: it reads the fields and
 * check boxes, sets display texts and colours, and starts or stops Timer1.
 */
#include "app/TimedPlayWiring.h"

#include "ui/WidgetLook.h"
#include "app/MainWindow.h"
#include "playback/PlaybackController.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// m_timedPlay is built from m_view, so m_view must stay declared before it. The skip callback
// holds a reference to the controller, which therefore has to outlive its use here.
TimedPlayWiring::TimedPlayWiring(MainWindow& window, const Clock& clock, PlaybackController& controller, QObject* parent)
    : QObject(parent), m_window(window), m_view(window),
      m_timedPlay(clock, controller.state(), m_view, [&controller] { controller.skipToNext(); })
{
    // clicked comes from the user and not from setChecked(), so ticking a box from code does not
    // call these handlers.
    connect(window.Check2, &QCheckBox::clicked, this, [this] { m_timedPlay.countDownClicked(); });
    connect(window.Check3, &QCheckBox::clicked, this, [this] { m_timedPlay.finishClicked(); });
    connect(window.Command1, &QPushButton::clicked, this, [this] { m_timedPlay.restartClicked(); });
    connect(window.Timer1, &QTimer::timeout, this, [this] { m_timedPlay.tick(); });
}

TimedPlayWiring::~TimedPlayWiring() = default;

QString TimedPlayWiring::View::fieldText(Field field) const
{
    // The enumerator's value is the index into Text2, so the order of Field must match that array.
    return m_window.Text2[static_cast<size_t>(field)]->text();
}

bool TimedPlayWiring::View::countDownChecked() const
{
    return m_window.Check2->isChecked();
}

bool TimedPlayWiring::View::finishChecked() const
{
    return m_window.Check3->isChecked();
}

bool TimedPlayWiring::View::waitForTrackEnd() const
{
    return m_window.Check4->isChecked();
}

namespace {
// setDisplayColour() uses the result without a null test, so a new Display value needs its own
// case here.
QLabel* displayLabel(MainWindow& window, TimedPlayView::Display display)
{
    switch (display) {
    case TimedPlayView::Display::TimeOfDay:
        return window.Label8;
    case TimedPlayView::Display::CountDown:
        return window.Label2;
    case TimedPlayView::Display::FinishTime:
        return window.Label7;
    }
    return nullptr;
}
} // namespace

void TimedPlayWiring::View::setDisplayText(Display display, const QString& text)
{
    look::setValueText(displayLabel(m_window, display), text);
}

void TimedPlayWiring::View::setDisplayColour(Display display, const QColor& colour)
{
    // Only the text colour changes: Label8 keeps its own navy fill.
    QLabel* label = displayLabel(m_window, display);
    QPalette pal = label->palette();
    // Setting Inactive as well keeps the colour when another window is in front; the Disabled
    // colours stay as they were.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        pal.setColor(group, QPalette::WindowText, colour);
    label->setPalette(pal);
}

// With a one-second interval, a call with true 0.7 s after a tick leaves the next tick 0.3 s away.
void TimedPlayWiring::View::setTimerEnabled(bool enabled)
{
    // Enabling a running timer keeps its rhythm: start() would restart the second.
    if (!enabled)
        m_window.Timer1->stop();
    else if (!m_window.Timer1->isActive())
        m_window.Timer1->start();
}
