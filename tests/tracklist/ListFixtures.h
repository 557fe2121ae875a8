#pragma once

#include "files/TextLines.h"
#include "tracklist/TrackListModel.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// The texts of every entry, first to last.
inline QStringList entryTexts(const TrackListModel& model)
{
    QStringList all;
    for (int i = 1; i <= model.count(); ++i)
        all.append(model.entryText(i));
    return all;
}

// Writes bytes to name inside the folder and returns the file's path.
inline QString writeTestFile(const QDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    EXPECT_TRUE(textlines::writeFileWhole(path, bytes));
    return path;
}
