#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

// The splash window, shown at start and by About. It closes on a key that produces a character,
// a click on its frame, picture or labels, or when Timer1 fires; closing() is emitted once,
// before the window hides, so whoever shows the main window does it while the splash is still up.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    // Fills the version and product lines, starts Timer1 and emits loaded().
    void load();

    QWidget* Shape1 = nullptr;
    QFrame* Frame1 = nullptr;
    QLabel* imgLogo = nullptr;
    QLabel* lblCompanyProduct = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* lblPlatform = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblCopyright = nullptr;
    QLabel* lblCompany = nullptr;
    QTimer* Timer1 = nullptr;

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
    QRect twipsRect(int left, int top, int width, int height) const;
    QLabel* addLabel(const QString& name, const QFont& font, QRect place, Qt::Alignment alignment, bool autoSize);

    double m_dpi = 96.0;
    bool m_closed = false;
};
