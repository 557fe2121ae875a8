#pragma once

#include "ui/Twips.h"

#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

// The splash window, shown at start and by About. It closes on a key that produces a character,
// a click on its frame, picture or labels, or when its 2 s timer fires; closing() is emitted once,
// before the window hides, so whoever shows the main window does it while the splash is still up.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    // Fills the version and product lines, starts the closing timer and emits loaded().
    void load();

    static QString versionText();

signals:
    // The window has loaded: the random generator is seeded from the clock at this moment.
    void loaded();
    void closing();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* addLabel(const QString& name, const QFont& font, QRect place, Qt::Alignment alignment, bool autoSize);

    ui::TwipsScale m_scale;
    QFrame* m_frame = nullptr;
    QLabel* m_makerProductLabel = nullptr;
    QLabel* m_productNameLabel = nullptr;
    QLabel* m_platformLabel = nullptr;
    QLabel* m_versionLabel = nullptr;
    QLabel* m_copyrightLabel = nullptr;
    QLabel* m_makerLabel = nullptr;
    QTimer* m_closeTimer = nullptr;
    bool m_closed = false;
};
