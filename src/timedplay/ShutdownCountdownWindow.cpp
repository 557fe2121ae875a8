#include "timedplay/ShutdownCountdownWindow.h"

#include "ui/Twips.h"
#include "ui/WidgetLook.h"
#include "ui/Windows.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace {

void setColours(QWidget* widget, const QColor& background, const QColor& text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

// The family alone, without the fallbacks look::font adds, so fontconfig picks the face for it.
QFont boldFont(const char* family, double points)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// The window as an alert, so a screen reader reads its whole text (its name) when it opens, and again whenever
// the name changes while it has the focus.
QAccessibleInterface* countdownAsAlert(const QString&, QObject* object)
{
    if (auto* window = qobject_cast<ShutdownCountdownWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::AlertMessage);
    return nullptr;
}

} // namespace

ShutdownCountdownWindow::ShutdownCountdownWindow(ShutdownRequest& request, Hooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_hooks(std::move(hooks)),
      m_countdown(request, m_hooks.saveSession, QApplication::palette().color(QPalette::HighlightedText))
{
    const ui::TwipsScale scale;
    static const bool alertFactoryInstalled = [] {
        QAccessible::installFactory(&countdownAsAlert);
        return true;
    }();
    (void)alertFactoryInstalled;
    setWindowTitle(QStringLiteral("AUTO SYSTEM SHUTDOWN"));
    ui::named(this, QStringLiteral("shutdownfrm"), m_countdown.alertText());
    setFixedSize(scale.size(8025, 4395));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    // The fixed lines are named by their text; the count-down line by its role, its changing text
    // going to the description.
    const QString warning = QStringLiteral("WARNING!");
    m_warningLabel = ui::named(new QLabel(warning, this), QStringLiteral("Label1"), warning);
    m_warningLabel->setGeometry(scale.rect(1560, 360, 4815, 1095));
    m_warningLabel->setAlignment(Qt::AlignCenter);
    m_warningLabel->setAutoFillBackground(true);
    m_warningLabel->setFont(boldFont("Arial Black", 36));

    m_countdownLabel = ui::named(new QLabel(this), QStringLiteral("Label2"), QStringLiteral("Time to shutdown"));
    look::setValueText(m_countdownLabel, m_countdown.countdownText());
    m_countdownLabel->setGeometry(scale.rect(420, 1920, 7155, 1695));
    m_countdownLabel->setAlignment(Qt::AlignCenter);
    m_countdownLabel->setWordWrap(true);
    m_countdownLabel->setFont(boldFont("Arial Black", 26.25));
    setColours(m_countdownLabel, Qt::transparent, m_countdown.warningTextColour());

    const QString hint = QStringLiteral("(Press any key to cancel)");
    m_hintLabel = ui::named(new QLabel(hint, this), QStringLiteral("Label3"), hint);
    m_hintLabel->setGeometry(scale.rect(0, 3840, 7995, 255));
    m_hintLabel->setAlignment(Qt::AlignCenter);
    m_hintLabel->setFont(boldFont("MS Sans Serif", 9.75));
    setColours(m_hintLabel, Qt::transparent, look::White);
    // A QLabel passes clicks to its parent; the hint line must swallow them instead.
    m_hintLabel->installEventFilter(this);

    m_countdownTimer = new QTimer(this);
    m_countdownTimer->setObjectName(QStringLiteral("Timer1"));
    m_countdownTimer->setInterval(200);
    connect(m_countdownTimer, &QTimer::timeout, this, &ShutdownCountdownWindow::tick);

    applyColours();
}

void ShutdownCountdownWindow::start()
{
    m_countdownTimer->start();
    ui::centreOnScreen(*this);
    ui::bringToFront(*this);
}

void ShutdownCountdownWindow::tick()
{
    const ShutdownCountdown::Result result = m_countdown.tick();
    applyColours();
    look::setValueText(m_countdownLabel, m_countdown.countdownText());
    if (accessibleName() != m_countdown.alertText())
        setAccessibleName(m_countdown.alertText());
    if (result != ShutdownCountdown::Result::Counting)
        m_countdownTimer->stop();
    if (result == ShutdownCountdown::Result::PoweringOff) {
        if (m_hooks.endProgram)
            m_hooks.endProgram();
        return;
    }
    if (result == ShutdownCountdown::Result::Refused) {
        goAfterRefusal();
        return;
    }
    // Keys must reach the count-down even after the user clicked into another window.
    activateWindow();
    setFocus();
}

void ShutdownCountdownWindow::applyColours()
{
    setColours(this, m_countdown.windowBackground(), look::White);
    setColours(m_warningLabel, m_countdown.warningBackground(), m_countdown.warningTextColour());
}

void ShutdownCountdownWindow::keyPressEvent(QKeyEvent* event)
{
    // Arrows, function keys and modifiers give no character and do not cancel. Delete's character is
    // U+007F, which some ways of sending a key (a test's, a virtual keyboard's) leave out of the text.
    const bool givesCharacter = !event->text().isEmpty() || event->key() == Qt::Key_Delete;
    if (!givesCharacter) {
        QWidget::keyPressEvent(event);
        return;
    }
    close();
}

void ShutdownCountdownWindow::mousePressEvent(QMouseEvent* event)
{
    event->accept(); // so the release comes here, also for presses on the warning and count-down lines
}

void ShutdownCountdownWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint()))
        close();
}

bool ShutdownCountdownWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_hintLabel) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ShutdownCountdownWindow::goAfterRefusal()
{
    // No green flash: nothing was cancelled, and the main window says what happened.
    m_closing = true;
    hide();
    if (m_hooks.powerOffRefused)
        m_hooks.powerOffRefused(m_countdown.refusal());
    deleteLater();
}

void ShutdownCountdownWindow::closeEvent(QCloseEvent* event)
{
    if (m_closing || m_countdown.requested()) {
        event->accept();
        return;
    }
    m_closing = true;
    m_countdownTimer->stop();
    const QColor green(0, 128, 0);
    setColours(this, green, look::White);
    setColours(m_warningLabel, green, look::White);
    repaint();
    QCoreApplication::processEvents(); // let the green window be seen before it goes
    hide();
    if (m_hooks.raiseMain)
        m_hooks.raiseMain();
    event->accept();
    deleteLater();
}
