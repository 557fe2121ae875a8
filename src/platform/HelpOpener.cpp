#include "platform/HelpOpener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

HelpOpener::HelpOpener(QString programFolder) : m_programFolder(std::move(programFolder)) {}

QString HelpOpener::helpPath() const
{
    // Beside the program in a build folder; under share/quorvane beside bin/ once installed.
    const QString besideProgram = m_programFolder + QStringLiteral("/help.htm");
    const QString installed = m_programFolder + QStringLiteral("/../share/quorvane/help.htm");
    if (!QFileInfo::exists(besideProgram) && QFileInfo::exists(installed))
        return QDir::cleanPath(installed);
    return besideProgram;
}

void HelpOpener::open() const
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(helpPath()));
}
