/*
 * Chooses the folders for the program's small files and reads and writes them whole. Writes go to
 * m_folder alone, while reads go through readPath(), which may pick a newer copy in the second
 * folder. Failures come back as false or an empty optional. Only the settings file obeys the write
 * hold; the volume and the last list are written regardless.
 */
#include "app/settings/SettingsStore.h"

#include "files/RegularFile.h"
#include "files/TextLines.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace {
const QString kSettingsFile = QStringLiteral("settings.ini");
const QString kLastListFile = QStringLiteral("lastm3l.dat");
// The player's volume, in a file of its own (the per cent, 0 to 100, on one line), so the settings file keeps
// exactly its own lines.
const QString kVolumeFile = QStringLiteral("volume.dat");
} // namespace

SettingsStore::SettingsStore(QString folder, QString alsoRead)
    : m_folder(std::move(folder)), m_alsoRead(std::move(alsoRead))
{
}

SettingsStore::SettingsStore(const Folders& folders) : SettingsStore(folders.written, folders.alsoRead) {}

bool SettingsStore::isInstalled(const QString& programFolder)
{
    // The last path component is compared, so a path with a trailing slash does not match "bin".
    const QFileInfo program(programFolder);
    return program.fileName() == QStringLiteral("bin") &&
           QFileInfo(programFolder + QStringLiteral("/../share/quorvane")).isDir();
}

QString SettingsStore::userConfigFolder()
{
    // The generic location has no application name in it, so the folder is the same whatever name
    // the application sets.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/quorvane");
}

bool SettingsStore::isWritableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

SettingsStore::Folders SettingsStore::chooseFolders(const QString& programFolder, const WritableCheck& isWritable)
{
    // An installed program's folder is shared by every program of the prefix (~/.local/bin): the user's
    // files belong in the user's config folder, whether or not that folder could be written.
    if (programFolder.isEmpty() || isInstalled(programFolder))
        return {userConfigFolder(), {}};
    // Made absolute so that a later change of working directory does not move the files.
    const QString program = QFileInfo(programFolder).absoluteFilePath();
    if (isWritable(program))
        return {program, {}};
    // The unwritable program folder becomes the second place to read from, provided it exists.
    return {userConfigFolder(), QFileInfo(programFolder).isDir() ? program : QString()};
}

QString SettingsStore::writtenPath(const QString& fileName) const
{
    return QDir(m_folder).filePath(fileName);
}

QString SettingsStore::readPath(const QString& fileName) const
{
    const QString written = writtenPath(fileName);
    if (m_alsoRead.isEmpty())
        return written;
    const QString other = QDir(m_alsoRead).filePath(fileName);
    const std::optional<RegularFileStatus> otherStatus = regularFileStatus(other);
    if (!otherStatus)
        return written;
    const std::optional<RegularFileStatus> writtenStatus = regularFileStatus(written);
    // Decided for each file on its own, so the settings and the volume may come from different
    // folders. On equal times the written copy wins.
    return !writtenStatus || otherStatus->modified > writtenStatus->modified ? other : written;
}

QString SettingsStore::lastListPath() const
{
    return readPath(kLastListFile);
}

std::optional<double> SettingsStore::readVolume() const
{
    const std::optional<QByteArray> bytes = textlines::readFile(readPath(kVolumeFile));
    if (!bytes)
        return std::nullopt;
    bool isNumber = false;
    // Trimming removes the line end that writeVolume() adds: "35" with CR LF reads as 0.35.
    // Out-of-range numbers are refused, not clamped.
    const int percent = bytes->trimmed().toInt(&isNumber);
    if (!isNumber || percent < 0 || percent > 100)
        return std::nullopt;
    return percent / 100.0;
}

bool SettingsStore::writeVolume(double volume)
{
    // Clamped before rounding, so 1.7 is stored as 100 and stays readable by readVolume().
    const long percent = std::lround(std::clamp(volume, 0.0, 1.0) * 100.0);
    return writeWhole(writtenPath(kVolumeFile), QByteArray::number(static_cast<int>(percent)) + "\r\n");
}

void SettingsStore::removeLeftovers() const
{
    // Only the written folder is swept, as no write goes to the other one.
    for (const QString& file : {kSettingsFile, kLastListFile, kVolumeFile})
        textlines::removeLeftovers(writtenPath(file));
}

std::optional<QByteArray> SettingsStore::readSettings() const
{
    return textlines::readFile(readPath(kSettingsFile));
}

bool SettingsStore::writeSettings(const QByteArray& bytes)
{
    if (settingsWritesHeld())
        return false;
    return writeWhole(writtenPath(kSettingsFile), bytes);
}

bool SettingsStore::writeLastList(const QByteArray& bytes)
{
    return writeWhole(writtenPath(kLastListFile), bytes);
}

bool SettingsStore::writeWhole(const QString& path, const QByteArray& bytes)
{
    // The config folder may not exist yet on a first run.
    if (!QDir().mkpath(m_folder))
        return false;
    return textlines::writeFileWhole(path, bytes);
}
