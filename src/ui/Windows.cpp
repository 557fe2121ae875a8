#include "ui/Windows.h"

#include <QGuiApplication>
#include <QEvent>
#include <QScreen>
#include <QStatusBar>

namespace ui {

namespace {

// Places the bar it watches across its parent's foot as the bar shows, when its contents are known.
class FootPlacer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* bar = static_cast<QWidget*>(watched);
            const QWidget* window = bar->parentWidget();
            const int height = bar->sizeHint().height();
            bar->setGeometry(0, window->height() - height, window->width(), height);
            bar->raise();
        }
        return false;
    }
};

} // namespace

void bringToFront(QWidget& window)
{
    window.showNormal();
    window.raise();
    window.activateWindow();
}

void centreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window.adjustSize();
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

QStatusBar* footBar(QWidget* window, const QString& objectName, const QString& accessibleName)
{
    auto* bar = named(new QStatusBar(window), objectName, accessibleName);
    bar->setSizeGripEnabled(false);
    // It lies over other controls: what it does not cover must not show through.
    bar->setAutoFillBackground(true);
    bar->hide();
    bar->installEventFilter(new FootPlacer(bar));
    return bar;
}

} // namespace ui
