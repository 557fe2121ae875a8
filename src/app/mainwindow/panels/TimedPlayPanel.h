#pragma once

#include "timedplay/TimedPlayView.h"
#include "ui/WidgetLook.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
namespace ui {
class TwipsScale;
}

// The "Timed Play" frame: the time of day, "Play for max time" with its hours and minutes and
// "R", "Finish at latest" with its hours and minutes, and "Wait for track to end". A view: timed
// play reads the boxes and sets the three time figures. UI thread only.
class TimedPlayPanel : public look::NavyFrame {
    Q_OBJECT
public:
    using Field = TimedPlayView::Field;
    using Display = TimedPlayView::Display;

    TimedPlayPanel(const ui::TwipsScale& scale, QWidget* parent);

    QString fieldText(Field field) const;
    void setFieldText(Field field, const QString& text);
    bool countDownChecked() const;
    bool finishChecked() const;
    bool waitForTrackEnd() const;
    Qt::CheckState waitForTrackEndState() const;
    // Between checked and unchecked the box is clicked, so its notifications run as for the
    // user's click; to or from grey there is no click, so the state is only set.
    void setWaitForTrackEndState(Qt::CheckState state);

    void setDisplayText(Display display, const QString& text);
    // Only the text colour changes: the time of day keeps its navy fill.
    void setDisplayColour(Display display, const QColor& colour);

signals:
    void countDownClicked();
    void finishClicked();
    // "R": the count-down starts again from now.
    void restartClicked();
    void waitForTrackEndClicked();

private:
    QLabel* displayLabel(Display display) const;

    QLabel* m_timeOfDayLabel = nullptr;
    QLabel* m_countDownLeftLabel = nullptr;
    QLabel* m_finishTimeLeftLabel = nullptr;
    std::array<QLineEdit*, 4> m_timeBoxes{}; // by Field
    QCheckBox* m_countDownBox = nullptr;
    QCheckBox* m_finishBox = nullptr;
    QCheckBox* m_waitForTrackEndBox = nullptr;
};
