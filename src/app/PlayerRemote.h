#pragma once

#include <QDBusConnection>
#include <QString>

// The desktop entry's actions: one transport command sent to the player running in this session over its MPRIS
// object. Blocks for at most a few seconds; needs no display.
namespace playerremote {

// `method` is a Player method without arguments ("PlayPause", "Next", "Stop"). Empty on success, else why not.
QString send(const QDBusConnection& bus, const QString& method);

} // namespace playerremote
