#pragma once

#include <QRect>
#include <QStatusBar>
#include <QString>

// A status bar whose message, where it does not fit left of the widgets shown beside it (work's progress and
// its Cancel), is cut in the middle, so that its start (what happened) and its end (the file's name) both show;
// the whole message is the bar's tooltip. The widgets are never covered. UI thread only.
class ElidingStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit ElidingStatusBar(QWidget* parent = nullptr);

    // Where the message is drawn: from the left margin to just before the first widget shown in the bar.
    QRect messageRect() const;
    // The message as it is drawn there.
    QString shownMessage() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
