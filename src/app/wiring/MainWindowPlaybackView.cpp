/*
 * Answers the playback logic's questions straight from the window's controls and writes its
 * results back to them. Only the status bar needs state here: the last status text and a standing
 * notice are kept and joined into one line, because the bar forgets its message when a status tip
 * passes over it. The controls are held by reference and must outlive this object's use of them.
 */
#include "app/wiring/MainWindowPlaybackView.h"

#include "app/mainwindow/panels/CompletionActionPanel.h"
#include "app/mainwindow/panels/PlayModePanel.h"
#include "app/mainwindow/panels/PlaySpeedPanel.h"
#include "app/mainwindow/panels/ProgressColoursPanel.h"
#include "app/mainwindow/panels/TrackTimePanel.h"
#include "tracklist/TrackListView.h"

#include <QProgressBar>
#include <QStatusBar>

MainWindowPlaybackView::MainWindowPlaybackView(Controls controls) : m_controls(controls)
{
    // A menu item under the mouse shows its status tip in the bar and clears the bar when the mouse
    // leaves; the text set here comes back then, so it stays until the next one replaces it.
    m_keepStatusText = QObject::connect(&m_controls.statusBar, &QStatusBar::messageChanged, &m_controls.statusBar,
                                        [this](const QString& message) {
                                            // Showing the line emits messageChanged again, this
                                            // time with text, so the handler does not loop. With
                                            // no line to restore, the bar stays empty.
                                            if (message.isEmpty() && !shownLine().isEmpty())
                                                m_controls.statusBar.showMessage(shownLine());
                                        });
}

MainWindowPlaybackView::~MainWindowPlaybackView()
{
    // The connection's context is the status bar, not this object, so without this the handler
    // could run on a destroyed view.
    QObject::disconnect(m_keepStatusText);
}

PlayMode MainWindowPlaybackView::playMode() const
{
    return m_controls.playMode.mode();
}

CompletionAction MainWindowPlaybackView::completionAction() const
{
    return m_controls.completionAction.action();
}

int MainWindowPlaybackView::speedPercent() const
{
    return m_controls.playSpeed.speed();
}

int MainWindowPlaybackView::intensity() const
{
    return m_controls.progressColours.intensity();
}

int MainWindowPlaybackView::hue() const
{
    return m_controls.progressColours.hue();
}

int MainWindowPlaybackView::selectedEntry() const
{
    return m_controls.trackList.selectedIndex();
}

void MainWindowPlaybackView::scrollToEntry(int index)
{
    m_controls.trackList.scrollToEntry(index);
}

void MainWindowPlaybackView::setTrackLengthText(const QString& text)
{
    m_controls.trackTime.setTrackLengthText(text);
}

void MainWindowPlaybackView::setRemainingText(const QString& text)
{
    m_controls.trackTime.setTimeRemainingText(text);
}

void MainWindowPlaybackView::setStatusText(const QString& text)
{
    m_statusText = text;
    m_controls.statusBar.showMessage(shownLine());
}

namespace {
QString joinedLine(const QString& notice, const QString& line)
{
    // With one part empty, the sum is just the other part, without a separator.
    if (notice.isEmpty() || line.isEmpty())
        return notice + line;
    return notice + QStringLiteral("; ") + line;
}
} // namespace

QString MainWindowPlaybackView::shownLine() const
{
    return joinedLine(m_notice, m_statusText);
}

void MainWindowPlaybackView::setStandingNotice(const QString& notice)
{
    if (notice == m_notice)
        return;
    // Works on what the bar shows now, which may be a message set by others. With the notice going
    // from "A" to "C" and the bar at "A; B", "A" and then "; " are cut, leaving "B", and the bar
    // gets "C; B". An empty new notice leaves just "B".
    QString rest = m_controls.statusBar.currentMessage();
    if (!m_notice.isEmpty() && rest.startsWith(m_notice)) {
        rest.remove(0, m_notice.size());
        if (rest.startsWith(QStringLiteral("; ")))
            rest.remove(0, 2);
    }
    m_notice = notice;
    const QString line = joinedLine(m_notice, rest);
    // An empty line means there is neither a notice nor other text in the bar, so the last status
    // text is shown again.
    m_controls.statusBar.showMessage(line.isEmpty() ? shownLine() : line);
}

void MainWindowPlaybackView::setGaugeValue(int value)
{
    m_controls.progressBar.setValue(value);
}

void MainWindowPlaybackView::setGaugeColour(const QColor& colour)
{
    // The bar is drawn in the highlight colour of the gauge's own palette.
    QPalette palette = m_controls.progressBar.palette();
    palette.setColor(QPalette::Highlight, colour);
    m_controls.progressBar.setPalette(palette);
}
