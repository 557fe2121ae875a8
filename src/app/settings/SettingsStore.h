#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Where the settings file and the last-list file live, and their whole-file reads and writes.
// Writes go through a temporary file renamed over the old one, so a failed write leaves the
// previous file as it was. The settings writes can be held off while the settings are applied.
// UI thread only.
class SettingsStore {
public:
    // Keeps both files in `folder`.
    explicit SettingsStore(QString folder);

    // The program folder of a build when it is writable; else, and for an installed program, the user's
    // config folder for the program.
    static QString chooseFolder(const QString& programFolder);
    // A program folder that is a prefix's bin/ with the prefix's share/quorvane/ beside it.
    static bool isInstalled(const QString& programFolder);
    // $XDG_CONFIG_HOME/quorvane (~/.config/quorvane by default).
    static QString userConfigFolder();

    const QString& folder() const { return m_folder; }
    QString settingsPath() const;
    QString lastListPath() const;
    // The player's volume, in a file of its own ("volume.dat": the per cent, 0 to 100, on one line), so the
    // settings file keeps exactly its own lines.
    QString volumePath() const;

    // Removes what writes of these files killed before their end left beside them (textlines::removeLeftovers).
    void removeLeftovers() const;

    // Empty when the file cannot be read (on the first run there is none).
    std::optional<QByteArray> readSettings() const;

    // False when held off or when the file could not be written; nothing is reported.
    bool writeSettings(const QByteArray& bytes);
    bool writeLastList(const QByteArray& bytes);

    // 0..1; none when the file is missing or holds no per cent.
    std::optional<double> readVolume() const;
    bool writeVolume(double volume);

    bool settingsWritesHeld() const { return m_holds > 0; }

    // Holds off every settings write for as long as it lives; nests.
    class WriteHold {
    public:
        explicit WriteHold(SettingsStore& store) : m_store(store) { ++m_store.m_holds; }
        ~WriteHold() { --m_store.m_holds; }
        WriteHold(const WriteHold&) = delete;
        WriteHold& operator=(const WriteHold&) = delete;

    private:
        SettingsStore& m_store;
    };

private:
    bool writeWhole(const QString& path, const QByteArray& bytes);

    QString m_folder;
    int m_holds = 0;
};
