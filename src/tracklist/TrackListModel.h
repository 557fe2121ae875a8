#pragma once

#include "tracklist/MarkIcons.h"
#include "tracklist/TrackMark.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <deque>

// The track list: the one store of the play list's entries (text, Length, mark).
// Entries are addressed 1-based as the rest of the program counts them; an index that names
// no entry is ignored by setters and gives an empty value from getters. UI thread only.
class TrackListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { TextColumn = 0, LengthColumn = 1 };
    static constexpr int MarkRole = Qt::UserRole + 1;

    explicit TrackListModel(QObject* parent = nullptr);

    int count() const { return static_cast<int>(m_entries.size()); }
    bool isValidIndex(int index) const { return index >= 1 && index <= count(); }

    // Appends one entry (mark MarkNone, empty Length) and returns its index.
    int addEntry(const QString& text);
    // Appends many entries in one model insertion; returns the index of the first.
    int addEntries(const QStringList& texts);
    void setLength(int index, const QString& length);
    QString length(int index) const;
    void clear();
    // Removes the entry; the entries after it move up by one.
    void removeEntry(int index);
    QString entryText(int index) const;
    TrackMark mark(int index) const;
    void setMark(int index, TrackMark mark);
    // Sets every entry's mark in one change notification.
    void setAllMarks(TrackMark mark);

    // An entry's identity for as long as it exists: never reused, and it stays with the entry
    // when the entries before it are removed. Ids grow along the list (entries are only appended), and
    // entries added together have consecutive ids.
    quint64 entryId(int index) const;
    // The index of the entry with that id; 0 when it has been removed or the list emptied.
    int indexOfId(quint64 id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Entry {
        quint64 id = 0;
        QString text;
        QString shown; // the text shown, where it is not `text` itself (filenames::shownName)
        QString length;
        TrackMark mark = MarkNone;
    };
    // A deque, not a vector: growing a long list never moves the entries already in it (at 32 000
    // entries one such move held the UI thread for ~10 ms, most of it faulting in the new block).
    std::deque<Entry> m_entries;
    quint64 m_nextId = 1;
    MarkIcons m_icons;
};
