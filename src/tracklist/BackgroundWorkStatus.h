#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class BackgroundWork;
class QLabel;
class QPushButton;
class QStatusBar;

// Shows background work that lasts longer than half a second in the status bar, as the text
// `format`, its %1 (if any) replaced by what the work has counted so far ("LISTING FOLDERS: 1200 FILES
// FOUND"), with a "Cancel" button that drops the work; both go when it ends. UI thread only.
class BackgroundWorkStatus : public QObject {
    Q_OBJECT
public:
    // `name` tells this status's controls apart ("dropProgress", "dropCancel").
    BackgroundWorkStatus(BackgroundWork& work, QStatusBar& statusBar, const QString& name, QString format,
                         QObject* parent = nullptr);

    static constexpr int kShowAfterMs = 500;

private:
    void update();
    void hide();

    BackgroundWork& m_work;
    QString m_format;
    QLabel* m_text = nullptr;
    QPushButton* m_cancel = nullptr;
    QTimer m_tick;
};
