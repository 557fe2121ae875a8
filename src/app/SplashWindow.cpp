/*
 * Builds a frameless window of fixed size with its text and picture, and closes it by timer, key
 * or click. The constructor lays out the parts but leaves the version and product name empty and
 * the timer idle; load() fills them in, widens labels that are too narrow, starts the timer and
 * emits loaded(). Timer, key and click all end in close(), so closeEvent() is the one place that
 * stops the timer and emits closing().
 */
#include "app/SplashWindow.h"

#include "app/ProgramIcon.h"
#include "ui/Twips.h"
#include "ui/WidgetLook.h"
#include "ui/Windows.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {
// A rectangle outline that takes no mouse input, like a drawn shape.
class OutlineShape : public QWidget {
public:
    OutlineShape(QColor colour, int width, QWidget* parent) : QWidget(parent), m_colour(colour), m_width(width)
    {
        // Mouse events over the outline go to the splash beneath it, which decides what a click
        // means.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QPen pen(m_colour, m_width);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        // The pen is centred on the rectangle's edge, so half its width would fall outside the
        // widget and be clipped. With width 3 the inset is 1.5 and the stroke covers exactly the
        // outer 3 pixels.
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
    setObjectName(QStringLiteral("frmSplash"));
    // Never seen (no title bar), but it keeps a search for the main window's "Quorvane" caption off the splash.
    setWindowTitle(QStringLiteral("About Quorvane"));
    setWindowIcon(ProgramIcon::icon());
    setAccessibleName(windowTitle());
    setFixedSize(m_scale.size(7410, 4245));
    setFocusPolicy(Qt::StrongFocus);

    auto* outline = new OutlineShape(look::Purple, 3, this);
    outline->setObjectName(QStringLiteral("Shape1"));
    outline->setGeometry(m_scale.rect(0, 0, 7395, 4215));

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_frame->setGeometry(m_scale.rect(150, 60, 7080, 4050));

    auto* logo = ui::named(new QLabel(m_frame), QStringLiteral("imgLogo"), QStringLiteral("Program icon"));
    logo->setPixmap(ProgramIcon::pixmap());
    logo->setScaledContents(true);
    // Places inside the frame count from the frame's corner, not the window's: 360 here lies 150 +
    // 360 = 510 from the window's left edge.
    logo->setGeometry(m_scale.rect(360, 795, 1560, 1620));

    const QString maker = QStringLiteral("Quorvane Project");
    m_makerProductLabel = addLabel(QStringLiteral("lblCompanyProduct"), look::arial(18, true),
                                   m_scale.rect(2355, 705, 1905, 435), Qt::AlignLeft, true);
    m_makerProductLabel->setText(maker);
    m_productNameLabel = addLabel(QStringLiteral("lblProductName"), look::arial(32.25, true),
                                  m_scale.rect(2520, 1140, 3480, 765), Qt::AlignLeft, true);
    // Purple on a light face, whatever the palette's background.
    look::setFixedColours(m_productNameLabel, look::Purple, look::LightFace);
    m_platformLabel = addLabel(QStringLiteral("lblPlatform"), look::arial(15.75, true),
                               m_scale.rect(5355, 2340, 1500, 360), Qt::AlignRight, true);
    m_platformLabel->setText(QStringLiteral("LINUX"));
    m_versionLabel = addLabel(QStringLiteral("lblVersion"), look::arial(12, true), m_scale.rect(5970, 2700, 885, 285),
                              Qt::AlignRight, true);
    m_copyrightLabel = addLabel(QStringLiteral("lblCopyright"), look::arial(8.25), m_scale.rect(4560, 3060, 2415, 255),
                                Qt::AlignLeft, false);
    m_copyrightLabel->setText(QStringLiteral("Free software"));
    m_makerLabel = addLabel(QStringLiteral("lblCompany"), look::arial(8.25), m_scale.rect(4560, 3270, 2415, 255),
                            Qt::AlignLeft, false);
    m_makerLabel->setText(maker);

    m_closeTimer = new QTimer(this);
    m_closeTimer->setObjectName(QStringLiteral("Timer1"));
    m_closeTimer->setInterval(2000);
    m_closeTimer->setSingleShot(true);
    // Going through close() gives a timeout the same closing path as a key or a click.
    connect(m_closeTimer, &QTimer::timeout, this, &QWidget::close);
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
    // Both texts must be set before the loop below, which measures each label by its current text.
    m_versionLabel->setText(versionText());
    m_productNameLabel->setText(QStringLiteral("Quorvane"));
    // Auto-size labels grow to their text: left-aligned ones to the right, right-aligned ones to the left.
    for (QLabel* label : {m_makerProductLabel, m_productNameLabel, m_platformLabel, m_versionLabel}) {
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
    m_copyrightLabel->setAccessibleName(m_copyrightLabel->text());
    m_makerLabel->setAccessibleName(m_makerLabel->text());
    // The display time counts from here, not from construction.
    m_closeTimer->start();
    emit loaded();
}

QLabel* SplashWindow::addLabel(const QString& name, const QFont& font, QRect place, Qt::Alignment alignment,
                               bool autoSize)
{
    auto* label = new QLabel(m_frame);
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
    // Keys close the splash only if it has the keyboard focus, so it asks for activation and focus
    // at each show.
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void SplashWindow::keyPressEvent(QKeyEvent* event)
{
    // Arrows, function keys and modifiers produce no character and leave the splash up.
    if (!event->text().isEmpty()) {
        // Escape and Enter carry control characters as their text, so they close the splash too.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SplashWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // Clicks on the frame, the picture or a label reach here unhandled; the margin outside the frame is not theirs.
    const QWidget* target = childAt(event->position().toPoint());
    // The place of release decides, so a press inside the frame let go outside it does not close.
    // isAncestorOf() is false for the frame itself, hence the separate comparison.
    if (target && (target == m_frame || m_frame->isAncestorOf(target))) {
        close();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void SplashWindow::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        // Set before the signal, so a close event arriving while a slot runs cannot emit closing()
        // again. It is never reset: a window object announces its closing once in its life.
        m_closed = true;
        m_closeTimer->stop();
        emit closing();
    }
    event->accept();
}
