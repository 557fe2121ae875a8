#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The generated media fixtures and the frame counts make-fixtures wrote beside them.
struct FixtureEntry {
    QString name;
    int rate = 0;
    std::int64_t frames = 0; // -1: not audio; -2: exact count only known by decoding
    QString path() const { return QStringLiteral(QUORVANE_FIXTURES "/") + name; }
};

inline std::vector<FixtureEntry> readManifest()
{
    std::vector<FixtureEntry> entries;
    QFile f(QStringLiteral(QUORVANE_FIXTURES "/manifest.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return entries;
    while (!f.atEnd()) {
        const QStringList cols = QString::fromUtf8(f.readLine()).trimmed().split(QLatin1Char('\t'));
        if (cols.size() == 3)
            entries.push_back({cols[0], cols[1].toInt(), cols[2].toLongLong()});
    }
    return entries;
}

inline QString fixture(const char* name)
{
    return QStringLiteral(QUORVANE_FIXTURES "/") + QLatin1String(name);
}
