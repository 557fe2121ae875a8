#pragma once

#include <QDBusConnection>
#include <QString>
#include <chrono>

namespace mpris {

enum class StartRole {
    Owner,      // this process holds the player's bus name: it runs as the one player
    HandedOver, // a running player took the argument (or was raised): this process ends with status 0
    Alone,      // no session bus, or the running player did not answer: this process runs on its own
};

// One running player per session. Claims kServiceName on the bus; when another process holds it, hands the
// command line's argument over to that process as OpenUri (a relative path made absolute against this
// process's working folder), or calls Raise when there is no argument. Export the Service before claiming, so
// that a start racing this one finds the object behind the name. Blocks for at most `timeout` waiting for the
// running player's answer, handling this thread's events meanwhile. UI thread.
StartRole claimPlayerName(const QDBusConnection& bus, const QString& argument,
                          std::chrono::milliseconds timeout = std::chrono::seconds(10));

// The argument as the running player is to open it: a text starting with "/" or with a drive letter ("C:")
// is a full path and stays as it is; any other is taken relative to workingFolder.
QString absoluteArgument(const QString& argument, const QString& workingFolder);

} // namespace mpris
