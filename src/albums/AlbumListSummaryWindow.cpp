/*
 * Shows a run's summary as a text label and, on request, the full report in a list view below it.
 * The window owns the report, and ReportLines reads from it without storing any text of its own.
 * showAll creates that model, gives it to the view and starts a timer, which then announces more
 * rows each time the event loop comes round until all lines are in. A window built from plain text
 * holds an empty report and offers no "Show all" button.
 */
#include "albums/AlbumListSummaryWindow.h"

#include "ui/Windows.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

// The report's lines, taken in by chunks between events: a chunk grows or shrinks so that taking it in stays
// within a few milliseconds, and the list lays its rows out a batch at a time.
class ReportLines : public QAbstractListModel {
public:
    // The report is kept by reference and must outlive the model's use of it.
    ReportLines(const AlbumListReport& report, QObject* parent) : QAbstractListModel(parent), m_report(report)
    {
        // A zero interval fires whenever the event loop has dealt with what was waiting, so clicks
        // and repaints get their turn between chunks.
        m_next.setInterval(0);
        connect(&m_next, &QTimer::timeout, this, &ReportLines::takeChunk);
    }

    void start() { m_next.start(); }
    qsizetype shown() const { return m_shown; }

    // Gives the rows taken in so far, not the report's total, so the view asks for no others. A
    // valid parent has no children, as the list is flat.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_shown); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || index.row() >= m_shown)
            return {};
        return m_report.line(index.row());
    }

private:
    static constexpr qint64 kChunkMs = 4;
    // The list lays out the rows taken in after the chunk is timed: a chunk never grows past this.
    static constexpr qsizetype kMostRows = 2048;

    void takeChunk()
    {
        const qsizetype total = m_report.lineCount();
        const qsizetype end = qMin(total, m_shown + m_chunk);
        // Nothing to add, as with an empty report: beginInsertRows must not be called with a last
        // row before the first.
        if (end <= m_shown) {
            m_next.stop();
            return;
        }
        QElapsedTimer took;
        took.start();
        // The row range includes its last row, hence end - 1. m_shown has to change between the
        // begin and end calls, as views expect the new row count once the insertion ends.
        beginInsertRows({}, int(m_shown), int(end - 1));
        m_shown = end;
        endInsertRows();
        const qint64 ms = took.elapsed();
        // Below 2 ms the next chunk doubles, above 4 ms it halves, but not once it is down to 64;
        // in between it stays, so the size does not swing back and forth. Starting from 256, three
        // quick chunks reach the limit of 2048.
        if (ms < kChunkMs / 2 && m_chunk < kMostRows)
            m_chunk *= 2;
        else if (ms > kChunkMs && m_chunk > 64)
            m_chunk /= 2;
        if (m_shown == total)
            m_next.stop();
    }

    const AlbumListReport& m_report;
    QTimer m_next;
    qsizetype m_shown = 0;
    qsizetype m_chunk = 256;
};

AlbumListSummaryWindow::AlbumListSummaryWindow(AlbumListReport report, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_report(std::move(report))
{
    // Reads the member, since the parameter has been moved from.
    build(m_report.text(), m_report.namesLeftOut());
}

AlbumListSummaryWindow::AlbumListSummaryWindow(const QString& text, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_report({}, {})
{
    build(text, false);
}

AlbumListSummaryWindow::~AlbumListSummaryWindow() = default;

void AlbumListSummaryWindow::build(const QString& text, bool showAll)
{
    setWindowTitle(QStringLiteral("Make Album Lists"));
    ui::named(this, QStringLiteral("albumListSummary"), windowTitle());
    setAttribute(Qt::WA_DeleteOnClose);

    m_text = ui::named(new QLabel(text, this), QStringLiteral("summaryText"), text);
    // Names come from the disk and may hold something like "<b>"; plain text keeps the label from
    // reading it as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_allNames = ui::named(new QListView(this), QStringLiteral("allNames"), QStringLiteral("All names"));
    // With equal row heights the view measures one row instead of thousands.
    m_allNames->setUniformItemSizes(true);
    m_allNames->setLayoutMode(QListView::Batched);
    m_allNames->setBatchSize(1000);
    m_allNames->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_allNames->setMinimumHeight(300);
    // Hidden until showAll, so a short summary stays a small window.
    m_allNames->hide();

    m_showAll = ui::named(new QPushButton(QStringLiteral("Show all"), this), QStringLiteral("showAll"),
                          QStringLiteral("Show all"));
    m_showAll->setVisible(showAll);
    auto* ok = ui::named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("summaryOk"), QStringLiteral("OK"));
    ok->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_showAll);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_allNames, 1);
    layout->addLayout(buttons);

    connect(m_showAll, &QPushButton::clicked, this, &AlbumListSummaryWindow::showAll);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

void AlbumListSummaryWindow::showAll()
{
    // One model serves for the window's lifetime; a second call would otherwise start the list
    // over.
    if (m_lines)
        return;
    m_lines = new ReportLines(m_report, this);
    m_allNames->setModel(m_lines);
    m_allNames->show();
    m_showAll->setEnabled(false);
    // Grows the window by the list's minimum height of 300, so the list gets its room without
    // squeezing the text, and widens it to at least 500 for long paths.
    resize(qMax(width(), 500), height() + m_allNames->minimumHeight());
    m_lines->start();
}

QString AlbumListSummaryWindow::text() const
{
    return m_text->text();
}

qsizetype AlbumListSummaryWindow::linesShown() const
{
    // There is no model before "Show all" is pressed, so the count is 0 until then.
    return m_lines ? m_lines->shown() : 0;
}

qsizetype AlbumListSummaryWindow::lineCount() const
{
    return m_report.lineCount();
}
