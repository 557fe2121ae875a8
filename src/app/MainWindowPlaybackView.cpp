/*
 * Passes the playback logic's reads and writes straight to the main window's widgets. Nothing is
 * cached: a read returns what the control holds at that moment. The window is kept by reference,
 * so it must outlive this object, and opening the count-down is left to the callback given at
 * construction.
 */
#include "app/MainWindowPlaybackView.h"

#include "ui/WidgetLook.h"
#include "app/MainWindow.h"
#include "tracklist/TrackListView.h"

#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>

namespace {
// The index of the checked option, -1 when none is.
template <size_t N> int checkedIndex(const std::array<QRadioButton*, N>& group)
{
    for (size_t i = 0; i < N; ++i) {
        if (group[i]->isChecked())
            return static_cast<int>(i);
    }
    // Index 0 is a real option, so an empty selection needs a value outside the range.
    return -1;
}
} // namespace

MainWindowPlaybackView::MainWindowPlaybackView(MainWindow& window, std::function<void()> openShutdown)
    : m_window(window), m_openShutdown(std::move(openShutdown))
{
}

int MainWindowPlaybackView::playModeIndex() const
{
    return checkedIndex(m_window.Option2);
}

int MainWindowPlaybackView::completionActionIndex() const
{
    return checkedIndex(m_window.Option1);
}

int MainWindowPlaybackView::speedValue() const
{
    return m_window.Slider2->value();
}

int MainWindowPlaybackView::intensity() const
{
    return m_window.Intence->value();
}

int MainWindowPlaybackView::hue() const
{
    return m_window.Hue->value();
}

int MainWindowPlaybackView::selectedEntry() const
{
    return m_window.ListView1->selectedIndex();
}

void MainWindowPlaybackView::scrollToEntry(int index)
{
    m_window.ListView1->scrollToEntry(index);
}

void MainWindowPlaybackView::setTrackLengthText(const QString& text)
{
    look::setValueText(m_window.Label9, text);
}

void MainWindowPlaybackView::setRemainingText(const QString& text)
{
    look::setValueText(m_window.Label13, text);
}

void MainWindowPlaybackView::setStatusText(const QString& text)
{
    m_window.StatusBar1->showMessage(text);
}

void MainWindowPlaybackView::setGaugeValue(int value)
{
    // QProgressBar emits valueChanged only when the value differs. PlaybackWiring answers that
    // signal with gaugeValueChanged, so this call can re-enter the playback logic before it
    // returns.
    m_window.Gauge1->setValue(value);
}

void MainWindowPlaybackView::setGaugeColour(const QColor& colour)
{
    // The bar is drawn in the highlight colour of the gauge's own palette.
    QPalette palette = m_window.Gauge1->palette();
    palette.setColor(QPalette::Highlight, colour);
    // palette() was copied above, so the new colour takes effect only once the copy is set back.
    m_window.Gauge1->setPalette(palette);
}

void MainWindowPlaybackView::stopTimedPlayTimer()
{
    m_window.Timer1->stop();
}

void MainWindowPlaybackView::openShutdownCountdown()
{
    // Calling an empty std::function throws, so the constructor must be given a real one.
    m_openShutdown();
}
