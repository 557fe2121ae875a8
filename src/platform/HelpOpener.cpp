#include "platform/HelpOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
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

void HelpOpener::open(FailureReport failed) const
{
    const QString path = helpPath();
    if (!QFileInfo::exists(path)) {
        failed(QStringLiteral("not found"));
        return;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(url))
            failed(QStringLiteral("no program to show it"));
        return;
    }
    // The desktop's opener says by its exit status whether a viewer took the page, which Qt's own call,
    // returning as soon as the opener has started, cannot tell. It may run as long as the viewer does, so it
    // belongs to the application rather than to a window that may close first.
    auto* process = new QProcess(QCoreApplication::instance());
    QObject::connect(process, &QProcess::finished, process, [process, failed](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            failed(QStringLiteral("no program to show it"));
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        failed(QStringLiteral("no program to show it"));
        process->deleteLater();
    });
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(opener, {url.toString(QUrl::FullyEncoded)});
}
