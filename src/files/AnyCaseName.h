#pragma once

#include <QString>
#include <QStringList>

// Names fixed by the program ("cover.jpg", "folder.jpg") were chosen for libraries made where a file name's
// letter case does not count; here it does, so a folder holding "Cover.JPG" must still be found to hold
// "cover.jpg". UI thread or any other; blocks while the folder is read.
namespace anycase {

// For each of `names`, the path of the regular file (or link to one) in `folder` that bears that name in any
// letter case: the exact name when it is one, else the first such name by case-sensitive order; empty where
// none is found. The folder is read once, and only when an exact name is missing. `folder` is joined to a
// name with a "/" unless it is empty (the current folder) or already ends with one.
QStringList findFiles(const QString& folder, const QStringList& names);

// findFiles for one name.
QString findFile(const QString& folder, const QString& name);

} // namespace anycase
