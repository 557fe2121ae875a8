#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What a list file holds, as the loader needs it.
struct ListFileContents {
    QStringList entries;
    // The lines counted against the length-read limit: each format decides which lines count.
    qsizetype countedLines = 0;
    // A title the file carries itself (the last list's caption).
    std::optional<QString> title;
};
