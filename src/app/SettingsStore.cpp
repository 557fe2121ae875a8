/*
 * Keeps the settings and the last track list as two files in one folder, given at construction.
 * Both writes end in writeWhole, which makes sure the folder exists first; only the settings write
 * can be held back.
 */
#include "app/SettingsStore.h"

#include "platform/TextLines.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

SettingsStore::SettingsStore(QString folder) : m_folder(std::move(folder)) {}

QString SettingsStore::chooseFolder(const QString& programFolder)
{
    const QFileInfo program(programFolder);
    // A program folder that is missing or read-only falls through to the per-user config location.
    if (!programFolder.isEmpty() && program.isDir() && program.isWritable())
        return program.absoluteFilePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString SettingsStore::settingsPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("settings.ini"));
}

QString SettingsStore::lastListPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("lastm3l.dat"));
}

std::optional<QByteArray> SettingsStore::readSettings() const
{
    return textlines::readFile(settingsPath());
}

bool SettingsStore::writeSettings(const QByteArray& bytes)
{
    // SettingsWiring holds writes while it applies the file: setting a control can trigger a save,
    // which would store half-applied values.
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
