#include "app/settings/SettingsStore.h"

#include "files/TextLines.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

SettingsStore::SettingsStore(QString folder) : m_folder(std::move(folder)) {}

bool SettingsStore::isInstalled(const QString& programFolder)
{
    const QFileInfo program(programFolder);
    return program.fileName() == QStringLiteral("bin") &&
           QFileInfo(programFolder + QStringLiteral("/../share/quorvane")).isDir();
}

QString SettingsStore::userConfigFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/quorvane");
}

QString SettingsStore::chooseFolder(const QString& programFolder)
{
    // An installed program's folder is shared by every program of the prefix (~/.local/bin): the user's
    // files belong in the user's config folder, whether or not that folder could be written.
    const QFileInfo program(programFolder);
    if (!programFolder.isEmpty() && !isInstalled(programFolder) && program.isDir() && program.isWritable())
        return program.absoluteFilePath();
    return userConfigFolder();
}

QString SettingsStore::settingsPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("settings.ini"));
}

QString SettingsStore::lastListPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("lastm3l.dat"));
}

QString SettingsStore::volumePath() const
{
    return QDir(m_folder).filePath(QStringLiteral("volume.dat"));
}

std::optional<double> SettingsStore::readVolume() const
{
    const std::optional<QByteArray> bytes = textlines::readFile(volumePath());
    if (!bytes)
        return std::nullopt;
    bool isNumber = false;
    const int percent = bytes->trimmed().toInt(&isNumber);
    if (!isNumber || percent < 0 || percent > 100)
        return std::nullopt;
    return percent / 100.0;
}

bool SettingsStore::writeVolume(double volume)
{
    const long percent = std::lround(std::clamp(volume, 0.0, 1.0) * 100.0);
    return writeWhole(volumePath(), QByteArray::number(static_cast<int>(percent)) + "\r\n");
}

void SettingsStore::removeLeftovers() const
{
    for (const QString& path : {settingsPath(), lastListPath(), volumePath()})
        textlines::removeLeftovers(path);
}

std::optional<QByteArray> SettingsStore::readSettings() const
{
    return textlines::readFile(settingsPath());
}

bool SettingsStore::writeSettings(const QByteArray& bytes)
{
    if (settingsWritesHeld())
        return false;
    return writeWhole(settingsPath(), bytes);
}

bool SettingsStore::writeLastList(const QByteArray& bytes)
{
    return writeWhole(lastListPath(), bytes);
}

bool SettingsStore::writeWhole(const QString& path, const QByteArray& bytes)
{
    // The config folder may not exist yet on a first run.
    if (!QDir().mkpath(m_folder))
        return false;
    return textlines::writeFileWhole(path, bytes);
}
