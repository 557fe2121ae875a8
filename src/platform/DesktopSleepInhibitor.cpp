/*
 * Keeps the computer from suspending or idling while setHeld(true) is in force, through D-Bus
 * calls that do not block. The portal is asked first; when the session bus is down or the portal
 * answers with an error, logind is asked instead. m_wanted records the latest wish and m_asking
 * that an answer is due, so one question is out at a time. Each answer handler stores what was
 * granted, then lets go of it if the wish has changed meanwhile.
 */
#include "platform/DesktopSleepInhibitor.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QVariantMap>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kReason = QStringLiteral("Playing music");
// Kept unsigned so that it goes out as the 32-bit unsigned D-Bus type the portal's Inhibit takes.
constexpr unsigned kPortalSuspendFlag = 4;

} // namespace

DesktopSleepInhibitor::DesktopSleepInhibitor(QDBusConnection sessionBus, QDBusConnection systemBus, QObject* parent)
    : QObject(parent), m_session(std::move(sessionBus)), m_system(std::move(systemBus))
{
}

DesktopSleepInhibitor::~DesktopSleepInhibitor()
{
    // Calls letGo() directly, since setHeld(false) would return early while an answer is due.
    m_wanted = false;
    letGo();
}

QString DesktopSleepInhibitor::heldBy() const
{
    if (!m_portalRequest.isEmpty())
        return QStringLiteral("portal");
    return m_logindFd >= 0 ? QStringLiteral("logind") : QString();
}

void DesktopSleepInhibitor::setHeld(bool held)
{
    if (held == m_wanted)
        return;
    m_wanted = held;
    // With true, false, true before the answer, one call goes out and its grant is kept; with
    // true, false the grant is released on arrival.
    if (m_asking)
        return; // the answer decides
    if (held)
        askPortal();
    else
        letGo();
}

void DesktopSleepInhibitor::askPortal()
{
    if (!m_session.isConnected()) {
        askLogind();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                       QStringLiteral("org.freedesktop.portal.Inhibit"),
                                                       QStringLiteral("Inhibit"));
    call << QString() << kPortalSuspendFlag << QVariantMap{{QStringLiteral("reason"), kReason}};
    m_asking = true;
    auto* watcher = new QDBusPendingCallWatcher(m_session.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &DesktopSleepInhibitor::onPortalAnswer);
}

void DesktopSleepInhibitor::onPortalAnswer(QDBusPendingCallWatcher* call)
{
    // The watcher is still emitting its signal here, so its deletion waits for the event loop.
    call->deleteLater();
    // Cleared before the fallback, because askLogind() sets it again for its own question.
    m_asking = false;
    const QDBusPendingReply<QDBusObjectPath> reply = *call;
    if (reply.isError()) {
        if (m_wanted)
            askLogind();
        return;
    }
    // Stored before the wish is checked, as letGo() needs the path to close the request.
    m_portalRequest = reply.value().path();
    if (!m_wanted)
        letGo();
}

void DesktopSleepInhibitor::askLogind()
{
    if (!m_system.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    // "idle" holds off logind's own idle action; "sleep" would also block a suspend the user asks for.
    call << QStringLiteral("idle") << QStringLiteral("Quorvane") << kReason << QStringLiteral("block");
    m_asking = true;
    auto* watcher = new QDBusPendingCallWatcher(m_system.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &DesktopSleepInhibitor::onLogindAnswer);
}

void DesktopSleepInhibitor::onLogindAnswer(QDBusPendingCallWatcher* call)
{
    call->deleteLater();
    m_asking = false;
    const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *call;
    if (reply.isError() || !reply.value().isValid())
        return;
    // The reply's descriptor closes with the reply; the inhibition lasts while a duplicate stays open.
    m_logindFd = ::fcntl(reply.value().fileDescriptor(), F_DUPFD_CLOEXEC, 0);
    if (!m_wanted)
        letGo();
}

void DesktopSleepInhibitor::letGo()
{
    // Each handle is reset once released, so a second call does nothing.
    if (!m_portalRequest.isEmpty()) {
        const QDBusMessage close = QDBusMessage::createMethodCall(
            kPortalService, m_portalRequest, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Close"));
        m_session.send(close);
        m_portalRequest.clear();
    }
    if (m_logindFd >= 0) {
        ::close(m_logindFd);
        m_logindFd = -1;
    }
}
