#include "app/SplashWindow.h"

#include "app/ProgramIcon.h"
#include "ui/WidgetLook.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {
// A rectangle outline that takes no mouse input, like a drawn shape.
class OutlineShape : public QWidget {
public:
    OutlineShape(QColor colour, int width, QWidget* parent) : QWidget(parent), m_colour(colour), m_width(width)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QPen pen(m_colour, m_width);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        const qreal inset = m_width / 2.0;
        p.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }

private:
    QColor m_colour;
    int m_width;
};
} // namespace

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && screen->logicalDotsPerInchX() > 0)
        m_dpi = screen->logicalDotsPerInchX();
    setObjectName(QStringLiteral("frmSplash"));
    // Never seen (no title bar), but it keeps a search for the main window's "Quorvane" caption off the splash.
    setWindowTitle(QStringLiteral("About Quorvane"));
    setWindowIcon(ProgramIcon::icon());
    setAccessibleName(windowTitle());
    setFixedSize(twips::toPixels(7410, m_dpi), twips::toPixels(4245, m_dpi));
    setFocusPolicy(Qt::StrongFocus);

    Shape1 = new OutlineShape(look::Purple, 3, this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(twipsRect(0, 0, 7395, 4215));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Frame1->setGeometry(twipsRect(150, 60, 7080, 4050));

    imgLogo = new QLabel(Frame1);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setAccessibleName(QStringLiteral("Program icon"));
    imgLogo->setPixmap(ProgramIcon::pixmap());
    imgLogo->setScaledContents(true);
    imgLogo->setGeometry(twipsRect(360, 795, 1560, 1620));

    const QString maker = QStringLiteral("Quorvane Project");
    lblCompanyProduct = addLabel(QStringLiteral("lblCompanyProduct"), look::arial(18, true),
                                 twipsRect(2355, 705, 1905, 435), Qt::AlignLeft, true);
    lblCompanyProduct->setText(maker);
    lblProductName = addLabel(QStringLiteral("lblProductName"), look::arial(32.25, true),
                              twipsRect(2520, 1140, 3480, 765), Qt::AlignLeft, true);
    look::setTextColour(lblProductName, look::Purple);
    lblPlatform = addLabel(QStringLiteral("lblPlatform"), look::arial(15.75, true), twipsRect(5355, 2340, 1500, 360),
                           Qt::AlignRight, true);
    lblPlatform->setText(QStringLiteral("LINUX"));
    lblVersion = addLabel(QStringLiteral("lblVersion"), look::arial(12, true), twipsRect(5970, 2700, 885, 285),
                          Qt::AlignRight, true);
    lblCopyright = addLabel(QStringLiteral("lblCopyright"), look::arial(8.25), twipsRect(4560, 3060, 2415, 255),
                            Qt::AlignLeft, false);
    lblCopyright->setText(QStringLiteral("Free software"));
    lblCompany = addLabel(QStringLiteral("lblCompany"), look::arial(8.25), twipsRect(4560, 3270, 2415, 255),
                          Qt::AlignLeft, false);
    lblCompany->setText(maker);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &QWidget::close);
}

QString SplashWindow::versionText()
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(QUORVANE_VERSION_MAJOR)
        .arg(QUORVANE_VERSION_MINOR)
        .arg(QUORVANE_VERSION_PATCH);
}

void SplashWindow::load()
{
    lblVersion->setText(versionText());
    lblProductName->setText(QStringLiteral("Quorvane"));
    // Auto-size labels grow to their text: left-aligned ones to the right, right-aligned ones to the left.
    for (QLabel* label : {lblCompanyProduct, lblProductName, lblPlatform, lblVersion}) {
        label->setAccessibleName(label->text());
        const int needed = label->sizeHint().width();
        QRect place = label->geometry();
        if (needed > place.width()) {
            if (label->alignment() & Qt::AlignRight)
                place.setLeft(place.right() + 1 - needed);
            else
                place.setWidth(needed);
            label->setGeometry(place);
        }
    }
    lblCopyright->setAccessibleName(lblCopyright->text());
    lblCompany->setAccessibleName(lblCompany->text());
    Timer1->start();
    emit loaded();
}

QRect SplashWindow::twipsRect(int left, int top, int width, int height) const
{
    return twips::rect(left, top, width, height, m_dpi);
}

QLabel* SplashWindow::addLabel(const QString& name, const QFont& font, QRect place, Qt::Alignment alignment, bool autoSize)
{
    auto* label = new QLabel(Frame1);
    label->setObjectName(name);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setGeometry(place);
    if (!autoSize)
        label->setWordWrap(false);
    return label;
}

void SplashWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void SplashWindow::keyPressEvent(QKeyEvent* event)
{
    // Arrows, function keys and modifiers produce no character and leave the splash up.
    if (!event->text().isEmpty()) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SplashWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // Clicks on the frame, the picture or a label reach here unhandled; the margin outside the frame is not theirs.
    const QWidget* target = childAt(event->position().toPoint());
    if (target && (target == Frame1 || Frame1->isAncestorOf(target))) {
        close();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void SplashWindow::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        m_closed = true;
        Timer1->stop();
        emit closing();
    }
    event->accept();
}
