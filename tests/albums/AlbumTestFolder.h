#pragma once

#include "files/TextLines.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Failures show paths as text rather than as arrays of UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A temporary folder tree for album tests; paths are given relative to its root.
class AlbumTestFolder {
public:
    QString root() const { return m_dir.path() + QLatin1Char('/'); }
    QString path(const QString& relative) const { return root() + relative; }

    QString writeFile(const QString& relative, const QByteArray& bytes = {}) const
    {
        const QString full = path(relative);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(full).absolutePath()));
        EXPECT_TRUE(textlines::writeFileWhole(full, bytes)) << full.toStdString();
        return full;
    }
    void makeFolder(const QString& relative) const { EXPECT_TRUE(QDir().mkpath(path(relative))); }

private:
    QTemporaryDir m_dir;
};
