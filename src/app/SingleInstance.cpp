#include "app/SingleInstance.h"

#include "files/FileNames.h"
#include "mpris/MprisService.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

namespace startup {

namespace {

enum class HandOver { Taken, NoPlayer, NotUnderstood, Failed };

QDBusMessage openUriCall(const QString& path)
{
    QDBusMessage call = QDBusMessage::createMethodCall(mpris::kServiceName, mpris::kObjectPath,
                                                       mpris::kPlayerInterface, QStringLiteral("OpenUri"));
    call << QString::fromLatin1(filenames::fileUri(path));
    return call;
}

QDBusMessage handOverCall(const QStringList& paths, const QString& activationToken)
{
    if (paths.size() == 1)
        return openUriCall(paths.front());
    if (paths.size() > 1) {
        QDBusMessage call = QDBusMessage::createMethodCall(mpris::kServiceName, mpris::kObjectPath,
                                                           mpris::kWindowInterface, QStringLiteral("OpenUris"));
        QStringList uris;
        for (const QString& path : paths)
            uris.append(QString::fromLatin1(filenames::fileUri(path)));
        call << uris;
        return call;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(mpris::kServiceName, mpris::kObjectPath, mpris::kWindowInterface,
                                                       QStringLiteral("Raise"));
    QVariantMap platformData;
    if (!activationToken.isEmpty())
        platformData.insert(mpris::kActivationTokenKey, activationToken);
    call << platformData;
    return call;
}

// Handles this thread's events while waiting rather than blocking it: in tests the running player shares the
// thread. Not a nested QEventLoop: that returns at once after anything has asked the application to exit.
HandOver handOver(QDBusConnection bus, const QDBusMessage& call, std::chrono::milliseconds timeout)
{
    QDBusPendingCallWatcher watcher(bus.asyncCall(call, static_cast<int>(timeout.count())));
    // The bus's own timeout ends the call; the deadline only bounds a bus that never answers at all. The timer
    // wakes each wait, so the deadline is seen even when no event comes.
    const QDeadlineTimer deadline(timeout + std::chrono::milliseconds(250));
    QTimer wake;
    wake.start(std::chrono::milliseconds(50));
    while (!watcher.isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!watcher.isFinished())
        return HandOver::Failed;
    if (!watcher.isError())
        return HandOver::Taken;
    switch (watcher.error().type()) {
    case QDBusError::ServiceUnknown:
        return HandOver::NoPlayer;
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
        return HandOver::NotUnderstood;
    default:
        return HandOver::Failed;
    }
}

} // namespace

QString absoluteArgument(const QString& argument, const QString& workingFolder)
{
    if (argument.isEmpty() || argument.startsWith(QLatin1Char('/')) ||
        (argument.size() > 1 && argument.at(1) == QLatin1Char(':')))
        return argument;
    return QDir::cleanPath(workingFolder + QLatin1Char('/') + argument);
}

StartRole claimPlayerName(const QDBusConnection& bus, const QStringList& names, const QString& activationToken,
                          std::chrono::milliseconds timeout)
{
    QDBusConnectionInterface* daemon = bus.isConnected() ? bus.interface() : nullptr;
    if (!daemon)
        return StartRole::Alone;
    QStringList paths;
    for (const QString& name : names)
        paths.append(absoluteArgument(name, QDir::currentPath()));
    // A player that ends between the failed claim and the hand-over leaves the name free: claim it once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> claim =
            daemon->registerService(mpris::kServiceName, QDBusConnectionInterface::DontQueueService,
                                    QDBusConnectionInterface::DontAllowReplacement);
        if (!claim.isValid())
            return StartRole::Alone;
        if (claim.value() == QDBusConnectionInterface::ServiceRegistered)
            return StartRole::Owner;
        HandOver result = handOver(bus, handOverCall(paths, activationToken), timeout);
        // A player of another version, without the raise that carries a token: it still knows MPRIS's.
        if (result == HandOver::NotUnderstood && paths.isEmpty())
            result = handOver(bus,
                              QDBusMessage::createMethodCall(mpris::kServiceName, mpris::kObjectPath,
                                                             mpris::kRootInterface, QStringLiteral("Raise")),
                              timeout);
        // Nor the call that carries several names: each goes on its own, as several starts would send them.
        if (result == HandOver::NotUnderstood && paths.size() > 1)
            for (const QString& path : paths)
                if ((result = handOver(bus, openUriCall(path), timeout)) != HandOver::Taken)
                    break;
        switch (result) {
        case HandOver::Taken:
            return StartRole::HandedOver;
        case HandOver::NotUnderstood:
        case HandOver::Failed:
            return StartRole::Unanswered;
        case HandOver::NoPlayer:
            break;
        }
    }
    return StartRole::Alone;
}

} // namespace startup
