#pragma once

#include "mpris/MprisTarget.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <vector>

// A session bus of the test's own: a dbus-daemon child process, ended with the object. Each connection() is a
// separate client of it, as another process would be.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();

    bool isRunning() const { return !m_address.isEmpty(); }
    // A new connection under a name unique in this process; disconnected when the bus object goes.
    QDBusConnection connection(const QString& name);

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

// Calls a method of the player's object and returns the reply (or the error), handling events meanwhile so that
// an object exported by this same process can answer. Bounded by a few seconds.
QDBusMessage callPlayer(const QDBusConnection& bus, const QString& interface, const QString& method,
                        const QVariantList& arguments = {});
// Properties.Get, Properties.GetAll and Properties.Set on the player's object; the values unwrapped.
QVariant getProperty(const QDBusConnection& bus, const QString& interface, const QString& name);
QVariantMap getAllProperties(const QDBusConnection& bus, const QString& interface);
QDBusMessage setProperty(const QDBusConnection& bus, const QString& interface, const QString& name,
                         const QVariant& value);
// A Metadata-like a{sv} value read from the bus, unwrapped into a map.
QVariantMap unwrapMap(const QVariant& value);
// Handles events until the condition holds or the bound passes; returns the condition.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 5000);

// Records the signals the player's object sends.
class BusSignalRecorder : public QObject {
    Q_OBJECT
public:
    explicit BusSignalRecorder(QDBusConnection bus);

    // Each PropertiesChanged's changed properties, unwrapped.
    std::vector<QVariantMap> propertiesChanged;
    std::vector<qlonglong> seeked;

private slots:
    void onPropertiesChanged(const QDBusMessage& message);
    void onSeeked(qlonglong position);
};

// A player that records the commands it gets as text ("play", "seek 15", "open /a.mp3"); its state is set by the
// test.
class FakeMprisTarget final : public mpris::Target {
public:
    void raise(const QString& activationToken) override
    {
        log << (activationToken.isEmpty() ? QStringLiteral("raise") : QStringLiteral("raise ") + activationToken);
    }
    void quit() override { log << QStringLiteral("quit"); }
    void open(const QStringList& paths) override { log << QStringLiteral("open ") + paths.join(QLatin1String(" + ")); }
    void play() override { log << QStringLiteral("play"); }
    void pause() override { log << QStringLiteral("pause"); }
    void stop() override { log << QStringLiteral("stop"); }
    void next() override { log << QStringLiteral("next"); }
    void previous() override { log << QStringLiteral("previous"); }
    void seek(double seconds) override { log << QStringLiteral("seek %1").arg(seconds); }
    void setRate(double rate) override { log << QStringLiteral("rate %1").arg(rate); }
    void setVolume(double volume) override { log << QStringLiteral("volume %1").arg(volume); }

    mpris::PlaybackStatus status() const override { return statusValue; }
    std::optional<mpris::CurrentTrack> currentTrack() const override { return track; }
    double position() const override { return positionSeconds; }
    double rate() const override { return rateValue; }
    double minimumRate() const override { return 0.01; }
    double maximumRate() const override { return 1.99; }
    double volume() const override { return volumeValue; }
    bool canPlay() const override { return canPlayValue; }
    bool canGoPrevious() const override { return canGoPreviousValue; }

    QStringList log;
    mpris::PlaybackStatus statusValue = mpris::PlaybackStatus::Stopped;
    std::optional<mpris::CurrentTrack> track;
    double positionSeconds = 0.0;
    double rateValue = 1.0;
    double volumeValue = 1.0;
    bool canPlayValue = true;
    bool canGoPreviousValue = false;
};
