#include "timedplay/ShutdownCountdownWindow.h"

#include "ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace {

void setColours(QWidget* widget, const QColor& background, const QColor& text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

QFont boldFont(const char* family, double points)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

} // namespace

ShutdownCountdownWindow::ShutdownCountdownWindow(ShutdownRequest& request, std::function<void()> raiseMain, std::function<void()> endProgram,
                         QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_countdown(request, QApplication::palette().color(QPalette::HighlightedText)), m_raiseMain(std::move(raiseMain)),
      m_endProgram(std::move(endProgram))
{
    setObjectName(QStringLiteral("shutdownfrm"));
    setWindowTitle(QStringLiteral("AUTO SYSTEM SHUTDOWN"));
    setFixedSize(twips::toPixels(8025), twips::toPixels(4395));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    Label1 = new QLabel(QStringLiteral("WARNING!"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips::rect(1560, 360, 4815, 1095));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    Label1->setFont(boldFont("Arial Black", 36));

    Label2 = new QLabel(ShutdownCountdown::label2TextFor(20), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twips::rect(420, 1920, 7155, 1695));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    Label2->setFont(boldFont("Arial Black", 26.25));
    setColours(Label2, Qt::transparent, m_countdown.label1Text());

    Label3 = new QLabel(QStringLiteral("(Press any key to cancel)"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(twips::rect(0, 3840, 7995, 255));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setFont(boldFont("MS Sans Serif", 9.75));
    setColours(Label3, Qt::transparent, Qt::white);
    // A QLabel passes clicks to its parent; the hint line must swallow them instead.
    Label3->installEventFilter(this);

    for (QLabel* label : {Label1, Label2, Label3})
        label->setAccessibleName(label->text());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &ShutdownCountdownWindow::tick);

    applyColours();
}

void ShutdownCountdownWindow::start()
{
    Timer1->start();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void ShutdownCountdownWindow::tick()
{
    const ShutdownCountdown::Result result = m_countdown.tick();
    applyColours();
    Label2->setText(m_countdown.label2Text());
    if (result == ShutdownCountdown::Result::Requested) {
        Timer1->stop();
        m_endProgram();
        return;
    }
    // Keys must reach the count-down even after the user clicked into another window.
    activateWindow();
    setFocus();
}

void ShutdownCountdownWindow::applyColours()
{
    setColours(this, m_countdown.windowBackground(), Qt::white);
    setColours(Label1, m_countdown.label1Background(), m_countdown.label1Text());
}

void ShutdownCountdownWindow::keyPressEvent(QKeyEvent* event)
{
    // Arrows, function keys and modifiers give no text and do not cancel.
    if (event->text().isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    close();
}

void ShutdownCountdownWindow::mousePressEvent(QMouseEvent* event)
{
    event->accept(); // so the release comes here, also for presses on Label1 and Label2
}

void ShutdownCountdownWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint()))
        close();
}

bool ShutdownCountdownWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label3) {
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

void ShutdownCountdownWindow::closeEvent(QCloseEvent* event)
{
    if (m_closing || m_countdown.requested()) {
        event->accept();
        return;
    }
    m_closing = true;
    Timer1->stop();
    const QColor green(0, 128, 0);
    setColours(this, green, Qt::white);
    setColours(Label1, green, Qt::white);
    repaint();
    QCoreApplication::processEvents(); // let the green window be seen before it goes
    hide();
    m_raiseMain();
    event->accept();
    deleteLater();
}
