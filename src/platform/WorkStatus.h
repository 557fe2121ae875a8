#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

class BackgroundWork;
class QLabel;
class QPushButton;
class QStatusBar;

// Shows work that lasts longer than half a second in a status bar (the main window's, or one laid
// over a window's foot) as a text of its progress ("LISTING FOLDERS: 1200 FILES FOUND", "READING
// LENGTHS: 120 OF 10000"), with a "Cancel" button that stops it; both go when it ends, and with this
// object. UI thread only.
class WorkStatus : public QObject {
    Q_OBJECT
public:
    // What the status reads of its work each time it looks: when it runs, every 100 ms.
    struct Watch {
        std::function<bool()> busy;
        // Since the work was last idle.
        std::function<qint64()> elapsedMs;
        std::function<QString()> text;
        std::function<void()> cancel;
    };
    // The controls' object names (`name` + "Progress", `name` + "Cancel") and accessible names.
    struct Names {
        QString name;
        QString progressRole;
        QString cancelRole;
    };

    // `work` may go before the status, which then shows nothing more. The owner of the work tells the
    // status when it starts and ends (workStarted, workEnded); work under way already shows all the same.
    WorkStatus(QObject& work, Watch watch, QStatusBar& statusBar, const Names& names, QObject* parent = nullptr);
    // Background work, as the text `format`, its %1 (if any) replaced by what the work has counted so far.
    WorkStatus(BackgroundWork& work, QStatusBar& statusBar, const QString& name, QString format,
               QObject* parent = nullptr);
    ~WorkStatus() override;

    // For a bar that shows nothing else (laid over a window while it lists): the bar shows only
    // while the work's progress does.
    void hideBarWhenIdle();

    void workStarted();
    void workEnded();
    // Shows the work's progress as it is now, once it has lasted kShowAfterMs; nothing while it is idle.
    void refresh();

    static constexpr int kShowAfterMs = 500;

private:
    QPointer<QObject> m_work;
    Watch m_watch;
    QPointer<QStatusBar> m_bar;
    QPointer<QLabel> m_text;
    QPointer<QPushButton> m_cancel;
    bool m_barHiddenWhenIdle = false;
    QTimer m_tick;
};
