#pragma once

// Threads: the signal handler runs on whichever thread the system picks, at any moment, and only writes the
// signal's number into a pipe; the UI thread reads the pipe through a socket notifier and emits received().

#include <QObject>

#include <csignal>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the UI thread, so that the program runs its closing path
// instead of dying on the spot. Each of them is caught once: the same signal again ends the program as the system
// would, in case the closing path hangs. One instance at a time, made and destroyed on the UI thread; the handlers
// that were there before come back when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the pipe could not be made: the signals then keep their old handling.
    bool isActive() const { return m_notifier != nullptr; }

signals:
    // SIGTERM, SIGINT or SIGHUP arrived; emitted on the UI thread.
    void received(int signalNumber);

private:
    void readPipe();

    int m_readEnd = -1;
    int m_writeEnd = -1;
    QSocketNotifier* m_notifier = nullptr;
    struct sigaction m_previous[3] = {};
};
