/*
 * Stands in for real file dialogs so that commands can be tested without a user. A dialog call is
 * logged first and then takes the front answer, and a chosen name is also stored under the
 * request's default extension, where fileName() finds it.
 */
#pragma once

#include "platform/FileDialogs.h"

#include <QHash>
#include <QStringList>
#include <vector>

// Answers each dialog from a queue of answers (nullopt = cancel) and records the requests.
class FakeFileDialogs : public FileDialogs {
public:
    std::vector<std::optional<QString>> answers;
    std::vector<FileDialogRequest> requests;
    QStringList kinds; // "open", "save" or "folder", one per dialog shown

    std::optional<QString> openFileName(const FileDialogRequest& request) override { return answer("open", request); }
    std::optional<QString> saveFileName(const FileDialogRequest& request) override { return answer("save", request); }
    QStringList folderStarts; // the start folder of each folder dialog
    std::optional<QString> folderName(const QString& title, const QString& startFolder) override
    {
        folderStarts.append(startFolder);
        return answer("folder", {{}, title, {}});
    }
    QString fileName(const QString& defaultExtension) const override
    {
        // Both storing and looking up lower the extension, so a name kept for ".M3L" is also found
        // by ".m3l".
        return m_fileNames.value(defaultExtension.toLower());
    }
    void setFileName(const QString& defaultExtension, const QString& fileName) override
    {
        m_fileNames.insert(defaultExtension.toLower(), fileName);
    }

private:
    std::optional<QString> answer(const QString& kind, const FileDialogRequest& request)
    {
        // Logged before the answer is looked at, so cancelled dialogs show up in the records too.
        kinds.append(kind);
        requests.push_back(request);
        // An empty queue counts as a cancel.
        if (answers.empty())
            return std::nullopt;
        std::optional<QString> next = answers.front();
        answers.erase(answers.begin());
        if (next)
            setFileName(request.defaultExtension, *next);
        return next;
    }
    QHash<QString, QString> m_fileNames;
};
