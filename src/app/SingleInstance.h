#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <chrono>

namespace startup {

enum class StartRole {
    Owner,      // this process holds the player's bus name: it runs as the one player
    HandedOver, // a running player took the argument (or was raised): this process ends with status 0
    Alone,      // no session bus: this process runs on its own
    Unanswered, // a process holds the player's name but did not take the argument in time (frozen, or no
                // player): this process runs on its own and tells the user why
};

// How long a later start waits for the running player: a player that answers does so at once (it opens what
// it was given only after replying), and the user waits through all of it.
inline constexpr std::chrono::milliseconds kHandOverTimeout{1500};

// One running player per session. Claims kServiceName on the bus; when another process holds it, hands the
// command line's names over to that process (relative paths made absolute against this process's working
// folder): one as MPRIS OpenUri, several in one OpenUris call of kWindowInterface (to a player that does not
// know that call, OpenUri for each in turn); or, when there is none, asks it to raise its window with the activation
// token this start was given (XDG_ACTIVATION_TOKEN; empty for none), which a window on Wayland needs to take
// the focus (a player that does not know that call is sent MPRIS Raise). Export the Service before claiming, so
// that a start racing this one finds the object behind the name. Blocks for at most `timeout` waiting for the
// running player's answer (and a little more for a bus that never answers), handling this thread's events
// meanwhile. UI thread.
StartRole claimPlayerName(const QDBusConnection& bus, const QStringList& names, const QString& activationToken = {},
                          std::chrono::milliseconds timeout = kHandOverTimeout);

// The argument as the running player is to open it: a text starting with "/" or with a drive letter ("C:")
// is a full path and stays as it is; any other is taken relative to workingFolder.
QString absoluteArgument(const QString& argument, const QString& workingFolder);

} // namespace startup
