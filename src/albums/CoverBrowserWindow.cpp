#include "albums/CoverBrowserWindow.h"

#include "albums/CoverLoader.h"
#include "ui/Twips.h"
#include "ui/WidgetLook.h"
#include "ui/Windows.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <cstdlib>

namespace {

// Left and top of each cell's picture in twips; its name stands 1530 twips to its right. The left
// cell of each row sits 45 twips higher than the other two.
constexpr std::array<std::array<int, 2>, coverpage::kCellCount> kPicturePlaces{{
    {90, 90},
    {4095, 135},
    {8100, 135},
    {90, 1575},
    {4095, 1620},
    {8100, 1620},
    {90, 3060},
    {4095, 3105},
    {8100, 3105},
    {90, 4545},
    {4095, 4590},
    {8100, 4590},
    {90, 6030},
    {4095, 6075},
    {8100, 6075},
}};
constexpr int kNameOffset = 1530;

} // namespace

CoverBrowserWindow::CoverBrowserWindow(Sources sources, CoverLoader& covers, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_sources(std::move(sources)), m_covers(covers), m_cells(coverpage::kCellCount)
{
    const ui::TwipsScale scale;
    setWindowTitle(QStringLiteral("Quick Open With Covers"));
    ui::named(this, QStringLiteral("Form4"), windowTitle());
    setFixedSize(scale.size(12300, 7680));
    look::setBackground(this, look::White);

    m_scrollBar =
        ui::named(new QScrollBar(Qt::Vertical, this), QStringLiteral("VScroll1"), QStringLiteral("Scroll albums"));
    m_scrollBar->setGeometry(scale.rect(12060, 0, 240, 7665));
    m_scrollBar->setRange(0, 0);
    m_scrollBar->setSingleStep(coverpage::kSmallStep);
    m_scrollBar->setPageStep(coverpage::kLargeStep);
    m_scrollBar->setFocusPolicy(Qt::StrongFocus);
    // A dragged thumb fills the page once, when it is released.
    m_scrollBar->setTracking(false);
    // The wheel moves a row a notch over the bar as over the cells.
    m_scrollBar->installEventFilter(this);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] { fillPage(scrollPosition()); });

    buildCells(scale);
    m_listingBar = ui::footBar(this, QStringLiteral("albumListingBar"), QStringLiteral("Listing albums"));
    connect(&m_covers, &CoverLoader::coverReady, this, &CoverBrowserWindow::showCover);
}

void CoverBrowserWindow::buildCells(const ui::TwipsScale& scale)
{
    // The one family alone, without the fallbacks look::sansSerif adds: the names keep the face
    // fontconfig picks for it.
    QFont nameFont(QStringLiteral("MS Sans Serif"));
    nameFont.setPointSizeF(9.75);
    for (std::size_t k = 0; k < kPicturePlaces.size(); ++k) {
        const auto [left, top] = kPicturePlaces[k];
        // Its accessible name is the album it shows, given with every page fill.
        auto* picture = ui::named(new QLabel(this), QStringLiteral("Image1(%1)").arg(k), QString());
        picture->setGeometry(scale.rect(left, top, 1500, 1500));
        picture->setScaledContents(true);
        picture->installEventFilter(this);
        m_coverPictures[k] = picture;

        const QString placeholder = QStringLiteral("ARTIST - ALBUM");
        auto* name = ui::named(new QLabel(placeholder, this), QStringLiteral("Label1(%1)").arg(k), placeholder);
        name->setGeometry(scale.rect(left + kNameOffset, top, 2355, 1500));
        name->setFont(nameFont);
        name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        name->setWordWrap(true);
        look::setFixedColours(name, look::Black, twips::fromBgr(0x00E0E0E0));
        name->installEventFilter(this);
        m_albumNames[k] = name;
    }
}

void CoverBrowserWindow::load()
{
    fillPage(0);
    const QStringList albums = m_sources.albums ? m_sources.albums() : QStringList();
    m_scrollMaximum = coverpage::scrollMaximum(static_cast<int>(albums.size()));
    // Qt keeps minimum <= maximum, so a negative maximum is held as its distance from 0: the thumb
    // still runs from position 0 at the top to the maximum at the bottom.
    const QSignalBlocker quiet(m_scrollBar); // setting the range is no page change
    m_scrollBar->setRange(0, std::abs(m_scrollMaximum));
    m_scrollBar->setValue(0);
}

int CoverBrowserWindow::scrollPosition() const
{
    return m_scrollMaximum < 0 ? -m_scrollBar->value() : m_scrollBar->value();
}

void CoverBrowserWindow::fillPage(int first)
{
    const QStringList albums = m_sources.albums ? m_sources.albums() : QStringList();
    const QString folder = m_sources.albumFolder ? m_sources.albumFolder() : QString();
    m_cells = coverpage::fillCoverPage(first, albums);
    for (int k = 0; k < coverpage::kCellCount; ++k)
        showCell(k, m_cells[static_cast<std::size_t>(k)]);
    // Decoded for the screen's pixels, so a scaled display shows them sharp.
    const QSize cellPixels = m_coverPictures.front()->size() * devicePixelRatioF();
    m_covers.loadPage(folder, coverpage::albumNames(m_cells), cellPixels);
}

void CoverBrowserWindow::showCell(int k, const coverpage::Cell& cell)
{
    QLabel* picture = m_coverPictures[static_cast<std::size_t>(k)];
    QLabel* name = m_albumNames[static_cast<std::size_t>(k)];
    // The picture of the album shown before must not stay beside the new name while it loads.
    showCover(k, QImage());
    picture->setAccessibleName(cell.displayName);
    name->setText(cell.displayName);
    name->setAccessibleName(cell.displayName);
}

void CoverBrowserWindow::showCover(int k, const QImage& cover)
{
    QLabel* picture = m_coverPictures[static_cast<std::size_t>(k)];
    if (cover.isNull()) {
        picture->clear();
    } else {
        QPixmap pixmap = QPixmap::fromImage(cover);
        pixmap.setDevicePixelRatio(devicePixelRatioF());
        picture->setPixmap(pixmap);
    }
    picture->setAccessibleDescription(cover.isNull() ? QString() : QStringLiteral("cover"));
}

void CoverBrowserWindow::clickCell(int k)
{
    const std::optional<QString> name = m_cells[static_cast<std::size_t>(k)].albumName();
    if (name)
        emit albumChosen(*name);
}

bool CoverBrowserWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The cell controls would pass the wheel on to the window only when it comes from the device.
    if (event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    // A click is a left press and release on the same cell control, as on a button.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton && widget && widget->rect().contains(mouse->position().toPoint())) {
            for (int k = 0; k < coverpage::kCellCount; ++k) {
                if (watched == m_coverPictures[static_cast<std::size_t>(k)] ||
                    watched == m_albumNames[static_cast<std::size_t>(k)]) {
                    clickCell(k);
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CoverBrowserWindow::wheelEvent(QWheelEvent* event)
{
    // A notch (120) moves one row, as an arrow click does; a touchpad's small steps add up to it.
    m_wheelAngle += event->angleDelta().y();
    for (; m_wheelAngle >= 120; m_wheelAngle -= 120)
        m_scrollBar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    for (; m_wheelAngle <= -120; m_wheelAngle += 120)
        m_scrollBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    event->accept();
}

void CoverBrowserWindow::closeEvent(QCloseEvent* event)
{
    emit closing();
    event->accept();
}
