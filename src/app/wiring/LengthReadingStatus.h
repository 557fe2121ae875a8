#pragma once

#include <QObject>
#include <QTimer>

class QLabel;
class QPushButton;
class QStatusBar;
class TrackLengthReader;

// Shows a length run that lasts longer than half a second in the status bar ("READING LENGTHS:
// 120 OF 10000") with a "Cancel" button that stops it; both go when the run ends. UI thread only.
class LengthReadingStatus : public QObject {
    Q_OBJECT
public:
    LengthReadingStatus(TrackLengthReader& reader, QStatusBar& statusBar, QObject* parent = nullptr);

    static constexpr int kShowAfterMs = 500;

private:
    void update();
    void hide();

    TrackLengthReader& m_reader;
    QLabel* m_text = nullptr;
    QPushButton* m_cancel = nullptr;
    // Also shows a run whose first results are slow to come.
    QTimer m_tick;
};
