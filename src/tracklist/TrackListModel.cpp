/*
 * Stores the entries in a deque and serves them to Qt views as a flat table of two columns.
 * Callers use 1-based indexes while Qt rows start at 0, so the methods convert at the border, and
 * changes are announced through the model's signals so that views follow. Ids handed out in rising
 * order let work that finishes later find its entry again after removals.
 */
#include "tracklist/TrackListModel.h"

#include "files/FileNames.h"

#include <algorithm>

namespace {

// Looked up once, as the entry goes in: painting the list must not touch the disk.
QString shownText(const QString& text)
{
    // Empty means the text is shown as it is; data() then falls back to the entry's own text, so
    // an ordinary path is not kept twice.
    if (!filenames::holdsEscapedBytes(text) && !text.contains(QChar(0)))
        return {};
    return filenames::shownName(text);
}

} // namespace

TrackListModel::TrackListModel(QObject* parent) : QAbstractTableModel(parent) {}

int TrackListModel::addEntry(const QString& text)
{
    return addEntries({text});
}

int TrackListModel::addEntries(const QStringList& texts)
{
    const int first = count() + 1;
    if (texts.isEmpty())
        return first;
    // With 3 entries and 2 new ones, rows 3 to 4 are announced and index 4 is returned.
    beginInsertRows({}, count(), count() + static_cast<int>(texts.size()) - 1);
    // The id counter is not set back by clear(), so a late result for an old entry cannot land on
    // a new one.
    for (const QString& text : texts)
        m_entries.push_back(Entry{m_nextId++, text, shownText(text), {}, MarkNone});
    endInsertRows();
    return first;
}

void TrackListModel::setLength(int index, const QString& length)
{
    if (!isValidIndex(index))
        return;
    m_entries[index - 1].length = length;
    const QModelIndex cell = createIndex(index - 1, LengthColumn);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

QString TrackListModel::length(int index) const
{
    return isValidIndex(index) ? m_entries[index - 1].length : QString();
}

void TrackListModel::clear()
{
    if (m_entries.empty())
        return;
    // Announces the reset while the entries are still there; TrackLengthReader cancels its run on
    // that signal.
    beginResetModel();
    m_entries.clear();
    endResetModel();
}

void TrackListModel::removeEntry(int index)
{
    if (!isValidIndex(index))
        return;
    beginRemoveRows({}, index - 1, index - 1);
    m_entries.erase(m_entries.begin() + (index - 1));
    endRemoveRows();
}

QString TrackListModel::entryText(int index) const
{
    return isValidIndex(index) ? m_entries[index - 1].text : QString();
}

TrackMark TrackListModel::mark(int index) const
{
    return isValidIndex(index) ? m_entries[index - 1].mark : MarkNone;
}

void TrackListModel::setMark(int index, TrackMark mark)
{
    // Setting the mark an entry already has sends no signal, so nothing is repainted.
    if (!isValidIndex(index) || m_entries[index - 1].mark == mark)
        return;
    m_entries[index - 1].mark = mark;
    const QModelIndex cell = createIndex(index - 1, TextColumn);
    emit dataChanged(cell, cell, {Qt::DecorationRole, Qt::AccessibleDescriptionRole, MarkRole});
}

void TrackListModel::setAllMarks(TrackMark mark)
{
    if (m_entries.empty())
        return;
    for (Entry& entry : m_entries)
        entry.mark = mark;
    emit dataChanged(createIndex(0, TextColumn), createIndex(count() - 1, TextColumn),
                     {Qt::DecorationRole, Qt::AccessibleDescriptionRole, MarkRole});
}

quint64 TrackListModel::entryId(int index) const
{
    // 0 can stand for no entry because ids start at 1.
    return isValidIndex(index) ? m_entries[index - 1].id : 0;
}

int TrackListModel::indexOfId(quint64 id) const
{
    // The binary search needs ids in ascending order, which appending and removing both keep. With
    // ids 1, 2, 4 left, looking for 4 gives index 3, while looking for 3 stops at 4 and gives 0.
    const auto found = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                                        [](const Entry& entry, quint64 wanted) { return entry.id < wanted; });
    if (found == m_entries.end() || found->id != id)
        return 0;
    return static_cast<int>(found - m_entries.begin()) + 1;
}

int TrackListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children in this flat table.
    return parent.isValid() ? 0 : count();
}

int TrackListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TrackListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const Entry& entry = m_entries[index.row()];
    if (index.column() == LengthColumn)
        return role == Qt::DisplayRole ? QVariant(entry.length) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
    // The tooltip repeats the whole text, which the view may have cut short in the cell.
    case Qt::ToolTipRole: return entry.shown.isEmpty() ? entry.text : entry.shown;
    case Qt::DecorationRole: return m_icons.icon(entry.mark);
    case Qt::AccessibleDescriptionRole: return markDescription(entry.mark);
    case MarkRole: return static_cast<int>(entry.mark);
    default: return {};
    }
}

QVariant TrackListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == TextColumn)
        return QStringLiteral("MP3 Files");
    if (section == LengthColumn)
        return QStringLiteral("Length");
    return {};
}

Qt::ItemFlags TrackListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}
