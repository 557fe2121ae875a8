#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Where the settings file and the last-list file live, and their whole-file reads and writes.
// Writes go through a temporary file renamed over the old one, so a failed write leaves the
// previous file as it was. The settings writes can be held off while the settings are applied.
// UI thread only.
class SettingsStore {
public:
    // Where the files are written, and a folder whose copies of them are read instead while they are the
    // newer (a build's program folder that cannot be written, whose files a user left there); empty for none.
    struct Folders {
        QString written;
        QString alsoRead;
        bool operator==(const Folders&) const = default;
    };
    using WritableCheck = std::function<bool(const QString& folder)>;

    // Keeps both files in `folder`.
    explicit SettingsStore(QString folder, QString alsoRead = {});
    explicit SettingsStore(const Folders& folders);

    // The program folder of a build when `isWritable` says it is; else, and for an installed program, the
    // user's config folder for the program. A build's folder that cannot be written is still read.
    static Folders chooseFolders(const QString& programFolder, const WritableCheck& isWritable = &isWritableFolder);
    // The system's word: an existing folder this process may create files in.
    static bool isWritableFolder(const QString& folder);
    // A program folder that is a prefix's bin/ with the prefix's share/quorvane/ beside it.
    static bool isInstalled(const QString& programFolder);
    // $XDG_CONFIG_HOME/quorvane (~/.config/quorvane by default).
    static QString userConfigFolder();

    const QString& folder() const { return m_folder; }
    // The last-list file to read at start: the written one, or the other folder's copy when that is newer.
    QString lastListPath() const;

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
    QString writtenPath(const QString& fileName) const;
    // The written file, unless the other folder's copy exists and was changed later.
    QString readPath(const QString& fileName) const;

    QString m_folder;
    QString m_alsoRead;
    int m_holds = 0;
};
