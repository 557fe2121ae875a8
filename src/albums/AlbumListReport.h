#pragma once

#include "albums/AlbumListMaker.h"

#include <QString>
#include <QStringList>

// What a run of Make Album Lists did, for people: the counts with at most a screenful of names (text), and
// every name line by line (line), which a list can take a chunk at a time however many there are. Plain logic.
class AlbumListReport {
public:
    // The most names text() holds, all groups together.
    static constexpr int kNamesShown = 20;

    AlbumListReport(AlbumListMaker::Summary summary, QString albumFolder);

    // "Made N album lists in FOLDER.", then each group of names that is not empty: its heading with its count,
    // its first names while the kNamesShown last, and how many more it holds.
    QString text() const;
    // Whether text() leaves names out.
    bool namesLeftOut() const;
    // The full listing: each group's heading, then its names, one a line.
    qsizetype lineCount() const;
    QString line(qsizetype index) const;

    // A name as people read it: escaped bytes as U+FFFD (filenames::displayed), a line break as "↵".
    static QString shown(const QString& name);

private:
    struct Group {
        QString heading;
        const QStringList* names;
    };
    QList<Group> groups() const;

    AlbumListMaker::Summary m_summary;
    QString m_albumFolder;
};
