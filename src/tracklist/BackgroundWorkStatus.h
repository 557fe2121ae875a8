#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class BackgroundWork;
class QLabel;
class QPushButton;
class QStatusBar;

// Shows background work that lasts longer than half a second in the status bar, as the text
// `format`, its %1 (if any) replaced by what the work has counted so far ("LISTING FOLDERS: 1200 FILES
// FOUND"), with a "Cancel" button that drops the work; both go when it ends, and with this object.
// UI thread only.
class BackgroundWorkStatus : public QObject {
    Q_OBJECT
public:
    // `name` tells this status's controls apart ("dropProgress", "dropCancel"). The work may go first.
    BackgroundWorkStatus(BackgroundWork& work, QStatusBar& statusBar, const QString& name, QString format,
                         QObject* parent = nullptr);
    ~BackgroundWorkStatus() override;

    // For a bar that shows nothing else (laid over a window while it lists): the bar shows only
    // while the work's progress does.
    void hideBarWhenIdle();

    static constexpr int kShowAfterMs = 500;

private:
    void update();
    void hide();

    QPointer<BackgroundWork> m_work;
    QString m_format;
    QPointer<QStatusBar> m_bar;
    QPointer<QLabel> m_text;
    QPointer<QPushButton> m_cancel;
    bool m_barHiddenWhenIdle = false;
    QTimer m_tick;
};
