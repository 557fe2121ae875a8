#pragma once

#include "platform/SleepInhibitor.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

class QDBusPendingCallWatcher;

// The desktop portal's Inhibit (the Suspend flag) on the session bus, which GNOME and KDE honour, also in a
// sandbox; where no portal answers, a logind "idle" inhibitor on the system bus, which holds off idle actions
// only. Released by closing the portal's request, or the logind descriptor; both go by themselves when the
// process ends. The buses are parameters so tests can hand private ones. UI thread.
class DesktopSleepInhibitor final : public QObject, public SleepInhibitor {
    Q_OBJECT
public:
    explicit DesktopSleepInhibitor(QDBusConnection sessionBus = QDBusConnection::sessionBus(),
                                   QDBusConnection systemBus = QDBusConnection::systemBus(), QObject* parent = nullptr);
    ~DesktopSleepInhibitor() override;

    void setHeld(bool held) override;
    // What holds the inhibition now: "portal", "logind" or empty.
    QString heldBy() const;

private:
    void askPortal();
    void askLogind();
    void onPortalAnswer(QDBusPendingCallWatcher* call);
    void onLogindAnswer(QDBusPendingCallWatcher* call);
    // Lets go of what is held; an answer still on its way is let go of when it arrives.
    void letGo();

    QDBusConnection m_session;
    QDBusConnection m_system;
    bool m_wanted = false;
    bool m_asking = false;
    QString m_portalRequest; // the portal's request object while it holds
    int m_logindFd = -1;
};
