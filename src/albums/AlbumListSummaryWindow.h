#pragma once

#include "albums/AlbumListReport.h"

#include <QWidget>

class QLabel;
class QListView;
class QPushButton;
class ReportLines;

// The summary of a run of Make Album Lists: its counts and at most a screenful of names; "Show all" fills a
// list with every name a chunk at a time, so the window answers however many there are. "OK" and Esc close
// it. Modeless, deleted when closed. UI thread only.
class AlbumListSummaryWindow : public QWidget {
    Q_OBJECT
public:
    explicit AlbumListSummaryWindow(AlbumListReport report, QWidget* parent = nullptr);
    // A summary of a run that reports no names (one cancelled, or none started).
    explicit AlbumListSummaryWindow(const QString& text, QWidget* parent = nullptr);
    ~AlbumListSummaryWindow() override;

    QString text() const;
    // Lines the full listing holds so far, and in all.
    qsizetype linesShown() const;
    qsizetype lineCount() const;

private:
    void build(const QString& text, bool showAll);
    void showAll();

    AlbumListReport m_report;
    QLabel* m_text = nullptr;
    QPushButton* m_showAll = nullptr;
    QListView* m_allNames = nullptr;
    ReportLines* m_lines = nullptr;
};
