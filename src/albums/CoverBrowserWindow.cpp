#include "albums/CoverBrowserWindow.h"

#include "ui/Twips.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <cstdlib>

namespace {

// Left and top of Image1(k) in twips; Label1(k) stands 1530 twips to its right. The left cell of
// each row sits 45 twips higher than the other two.
constexpr std::array<std::array<int, 2>, coverpage::kCellCount> kImagePlaces{{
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
constexpr int kLabelOffset = 1530;

// The picture in `path` scaled to fill `size` without keeping its proportions, or a null pixmap
// when there is none or it cannot be read. Only regular files are opened, so a pipe named like a
// cover cannot block the window.
QPixmap loadCover(const QString& path, const QSize& size)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true); // a picture whose name says the wrong kind still shows
    reader.setScaledSize(size);              // large pictures are decoded at the cell's size
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(image);
}

void fillWith(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

CoverBrowserWindow::CoverBrowserWindow(Sources sources, CoverDiscovery covers, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_sources(std::move(sources)), m_covers(std::move(covers)), m_cells(coverpage::kCellCount)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Quick Open With Covers"));
    setAccessibleName(windowTitle());
    setFixedSize(twips::toPixels(12300), twips::toPixels(7680));
    fillWith(this, twips::fromBgr(0x00FFFFFF));

    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setAccessibleName(QStringLiteral("Scroll albums"));
    VScroll1->setGeometry(twips::rect(12060, 0, 240, 7665));
    VScroll1->setRange(0, 0);
    VScroll1->setSingleStep(coverpage::kSmallStep);
    VScroll1->setPageStep(coverpage::kLargeStep);
    VScroll1->setFocusPolicy(Qt::StrongFocus);
    // A dragged thumb fills the page once, when it is released.
    VScroll1->setTracking(false);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { FillCoverPage(scrollPosition()); });

    buildCells();
}

void CoverBrowserWindow::buildCells()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    for (int k = 0; k < coverpage::kCellCount; ++k) {
        const auto [left, top] = kImagePlaces[static_cast<std::size_t>(k)];
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image1(%1)").arg(k));
        image->setGeometry(twips::rect(left, top, 1500, 1500));
        image->setScaledContents(true);
        image->installEventFilter(this);
        Image1[static_cast<std::size_t>(k)] = image;

        auto* label = new QLabel(QStringLiteral("ARTIST - ALBUM"), this);
        label->setObjectName(QStringLiteral("Label1(%1)").arg(k));
        label->setGeometry(twips::rect(left + kLabelOffset, top, 2355, 1500));
        label->setFont(font);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        fillWith(label, twips::fromBgr(0x00E0E0E0));
        label->setAccessibleName(label->text());
        label->installEventFilter(this);
        Label1[static_cast<std::size_t>(k)] = label;
    }
}

void CoverBrowserWindow::load()
{
    FillCoverPage(0);
    const QStringList albums = m_sources.albums ? m_sources.albums() : QStringList();
    m_scrollMaximum = coverpage::scrollMaximum(static_cast<int>(albums.size()));
    // Qt keeps minimum <= maximum, so a negative maximum is held as its distance from 0: the thumb
    // still runs from position 0 at the top to the maximum at the bottom.
    const QSignalBlocker quiet(VScroll1); // setting the range is no page change
    VScroll1->setRange(0, std::abs(m_scrollMaximum));
    VScroll1->setValue(0);
}

int CoverBrowserWindow::scrollPosition() const
{
    return m_scrollMaximum < 0 ? -VScroll1->value() : VScroll1->value();
}

void CoverBrowserWindow::FillCoverPage(int first)
{
    const QStringList albums = m_sources.albums ? m_sources.albums() : QStringList();
    const QString folder = m_sources.albumFolder ? m_sources.albumFolder() : QString();
    m_cells = coverpage::fillCoverPage(first, albums, folder, m_covers);
    for (int k = 0; k < coverpage::kCellCount; ++k)
        showCell(k, m_cells[static_cast<std::size_t>(k)]);
}

void CoverBrowserWindow::showCell(int k, const coverpage::Cell& cell)
{
    QLabel* image = Image1[static_cast<std::size_t>(k)];
    QLabel* label = Label1[static_cast<std::size_t>(k)];
    const QPixmap picture = loadCover(cell.coverPath, image->size());
    if (picture.isNull())
        image->clear();
    else
        image->setPixmap(picture);
    image->setAccessibleName(cell.displayName);
    image->setAccessibleDescription(picture.isNull() ? QString() : QStringLiteral("cover"));
    label->setText(cell.displayName);
    label->setAccessibleName(cell.displayName);
}

void CoverBrowserWindow::clickCell(int k)
{
    const std::optional<QString> name = m_cells[static_cast<std::size_t>(k)].albumName();
    if (name)
        emit albumChosen(*name);
}

bool CoverBrowserWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A click is a left press and release on the same cell control, as on a button.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton && widget && widget->rect().contains(mouse->position().toPoint())) {
            for (int k = 0; k < coverpage::kCellCount; ++k) {
                if (watched == Image1[static_cast<std::size_t>(k)] || watched == Label1[static_cast<std::size_t>(k)]) {
                    clickCell(k);
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CoverBrowserWindow::closeEvent(QCloseEvent* event)
{
    emit closing();
    event->accept();
}
