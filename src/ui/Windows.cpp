#include "ui/Windows.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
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

void bringToFront(QWidget& window, const QString& activationToken)
{
    window.showNormal();
    window.raise();
    // Qt's Wayland plugin reads the token from the environment when it asks for the focus, at once. It is taken
    // away again, so that no later request or program started from here presents a spent one.
    const bool handToken = !activationToken.isEmpty() && QGuiApplication::platformName().startsWith("wayland");
    if (handToken)
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    window.activateWindow();
    if (handToken)
        qunsetenv("XDG_ACTIVATION_TOKEN");
}

QPoint centredFramePosition(QSize frame, const QRect& available)
{
    const auto start = [](int size, int areaStart, int areaSize) {
        return size > areaSize ? areaStart : areaStart + (areaSize - size) / 2;
    };
    return {start(frame.width(), available.left(), available.width()),
            start(frame.height(), available.top(), available.height())};
}

void centreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window.adjustSize();
    window.move(centredFramePosition(window.frameGeometry().size(), screen->availableGeometry()));
}

bool blockedByModalWindow(const QWidget& widget)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != widget.window();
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
