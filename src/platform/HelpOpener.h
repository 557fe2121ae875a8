#pragma once

#include <QString>
#include <functional>

// Opens the help page "help.htm" with the desktop's viewer for such documents: the one in the
// program folder, or else the installed one in share/quorvane beside the program's bin folder.
// UI thread; returns at once without waiting for the viewer; no shell or command line is involved.
class HelpOpener {
public:
    // Called on the UI thread, at once or once the desktop's opener has given up, with the reason the page
    // could not be shown.
    using FailureReport = std::function<void(const QString& why)>;

    explicit HelpOpener(QString programFolder);

    QString helpPath() const;
    // A missing page or no viewer for it is reported through `failed`; nothing else is.
    void open(FailureReport failed) const;

private:
    QString m_programFolder;
};
