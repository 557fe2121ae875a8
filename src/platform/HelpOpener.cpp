#include "platform/HelpOpener.h"

#include <QDesktopServices>
#include <QUrl>

HelpOpener::HelpOpener(QString programFolder) : m_programFolder(std::move(programFolder)) {}

QString HelpOpener::helpPath() const
{
    return m_programFolder + QStringLiteral("/help.htm");
}

void HelpOpener::open() const
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(helpPath()));
}
