#pragma once

#include <QString>

// Opens the help page "help.htm" with the desktop's viewer for such documents: the one in the
// program folder, or else the installed one in share/quorvane beside the program's bin folder.
// UI thread; returns at once without waiting for the viewer; no shell or command line is involved.
// When the page or a viewer is missing nothing happens and nothing is reported.
class HelpOpener {
public:
    explicit HelpOpener(QString programFolder);

    QString helpPath() const;
    void open() const;

private:
    QString m_programFolder;
};
