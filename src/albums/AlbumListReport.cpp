/*
 * Turns the summary of a run into readable text in two forms, a short one with a limited number of
 * names and a full one addressed line by line. Both are built from groups(), so they show the same
 * headings in the same order.
 */
#include "albums/AlbumListReport.h"

#include "files/FileNames.h"

#include <utility>

AlbumListReport::AlbumListReport(AlbumListMaker::Summary summary, QString albumFolder)
    : m_summary(std::move(summary)), m_albumFolder(std::move(albumFolder))
{
}

QString AlbumListReport::shown(const QString& name)
{
    QString text = filenames::displayed(name);
    // The pair goes first, so that CR LF becomes one sign and not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\u21b5"));
    text.replace(QLatin1Char('\r'), QChar(0x21b5));
    text.replace(QLatin1Char('\n'), QChar(0x21b5));
    return text;
}

// Problems first, so they are among the names shown.
QList<AlbumListReport::Group> AlbumListReport::groups() const
{
    // The groups point at the name lists inside m_summary instead of copying them, so they are
    // valid only while this report lives.
    QList<Group> all;
    const auto add = [&all](const QString& heading, const QStringList& names) {
        if (!names.isEmpty())
            all.append({heading.arg(names.size()), &names});
    };
    add(QStringLiteral("Could not be written (%1):"), m_summary.failed);
    add(QStringLiteral("Tracks left out, a line break in the name (%1):"), m_summary.leftOut);
    add(QStringLiteral("Left alone, already there (%1):"), m_summary.leftAlone);
    return all;
}

QString AlbumListReport::text() const
{
    const qsizetype made = m_summary.made.size();
    QString text = m_summary.cancelled ? QStringLiteral("Cancelled. ") : QString();
    text += QStringLiteral("Made %1 in %2.")
                .arg(made == 1 ? QStringLiteral("1 album list") : QStringLiteral("%1 album lists").arg(made),
                     filenames::displayed(m_albumFolder));
    // The groups share this allowance. With 15 failed, 30 left out and 4 left alone, the first
    // shows 15 names, the second 5 and "... and 25 more", the third none and "... and 4 more".
    qsizetype room = kNamesShown;
    for (const Group& group : groups()) {
        text += QStringLiteral("\n\n") + group.heading;
        const qsizetype named = qMin(room, group.names->size());
        for (qsizetype k = 0; k < named; ++k)
            text += QLatin1Char('\n') + shown(group.names->at(k));
        room -= named;
        if (named < group.names->size())
            text += QStringLiteral("\n... and %1 more").arg(group.names->size() - named);
    }
    return text;
}

bool AlbumListReport::namesLeftOut() const
{
    return m_summary.failed.size() + m_summary.leftOut.size() + m_summary.leftAlone.size() > kNamesShown;
}

qsizetype AlbumListReport::lineCount() const
{
    qsizetype count = 0;
    for (const Group& group : groups())
        count += 1 + group.names->size();
    return count;
}

QString AlbumListReport::line(qsizetype index) const
{
    // The index is made relative to one group after another: 0 is the heading, 1 to n its names.
    // With groups of 2 and 3 names, index 4 passes the first group, loses 3 and becomes 1, the
    // first name of the second. An index past the end gives an empty string.
    for (const Group& group : groups()) {
        if (index == 0)
            return group.heading;
        if (index <= group.names->size())
            return shown(group.names->at(index - 1));
        index -= 1 + group.names->size();
    }
    return {};
}
