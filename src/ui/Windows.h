#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <utility>

class QStatusBar;

// What every window of the program does the same way. UI thread only.
namespace ui {

// Gives a control the name widget tests find it by and the name screen readers announce.
template <typename W> W* named(W* widget, const QString& objectName, const QString& accessibleName)
{
    widget->setObjectName(objectName);
    widget->setAccessibleName(accessibleName);
    return widget;
}

// Shows a top-level window (restoring it when minimised), raises it and gives it the focus. On Wayland the
// compositor gives the focus only with an activation token: a later start's (XDG_ACTIVATION_TOKEN, handed
// over), when there is one; without it Qt asks for one of its own, which the compositor may refuse.
void bringToFront(QWidget& window, const QString& activationToken = {});

// Where a window's frame goes on a screen's available area: centred, except along an axis on which the frame
// is larger than the area, where it starts at the area's edge, so that its title bar and menu bar are on the
// screen whatever is cut off at the far side.
QPoint centredFramePosition(QSize frame, const QRect& available);

// Centres a top-level window on the screen it will show on (centredFramePosition).
void centreOnScreen(QWidget& window);

// A status bar laid over the foot of a window that places its controls itself (no layout), hidden
// until shown; each time it shows it takes the window's width and its own height at the bottom.
// True while a modal window other than the widget's own is shown. Qt keeps the mouse and the keys from a window
// that a modal one blocks, but assistive technology presses its buttons directly: its commands check this first.
bool blockedByModalWindow(const QWidget& widget);

QStatusBar* footBar(QWidget* window, const QString& objectName, const QString& accessibleName);

// Owns a parentless top-level window: deletes it when the owner goes, unless it has already
// deleted itself (windows with Qt::WA_DeleteOnClose), which the handle notices.
template <typename W> class OwnedWindow {
public:
    OwnedWindow() = default;
    explicit OwnedWindow(W* window) : m_window(window) {}
    OwnedWindow(const OwnedWindow&) = delete;
    OwnedWindow& operator=(const OwnedWindow&) = delete;
    OwnedWindow(OwnedWindow&& other) noexcept : m_window(std::exchange(other.m_window, nullptr)) {}
    OwnedWindow& operator=(OwnedWindow&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_window = std::exchange(other.m_window, nullptr);
        }
        return *this;
    }
    ~OwnedWindow() { reset(); }

    // Deletes the window held now, if it still exists, and holds `window` instead.
    void reset(W* window = nullptr)
    {
        delete m_window.data();
        m_window = window;
    }

    W* get() const { return m_window.data(); }
    W* operator->() const { return m_window.data(); }
    W& operator*() const { return *m_window; }
    explicit operator bool() const { return !m_window.isNull(); }

private:
    QPointer<W> m_window;
};

} // namespace ui
