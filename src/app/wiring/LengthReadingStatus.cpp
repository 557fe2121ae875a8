/*
 * Ties a length reader's signals to a new status bar display that polls the reader through
 * callbacks for its state, elapsed time and text. The callbacks hold the reader by reference, so
 * it must live as long as they can be called.
 */
#include "app/wiring/LengthReadingStatus.h"

#include "tracklist/TrackLengthReader.h"

std::unique_ptr<WorkStatus> makeLengthReadingStatus(TrackLengthReader& reader, QStatusBar& statusBar)
{
    auto status = std::make_unique<WorkStatus>(
        reader,
        WorkStatus::Watch{
            [&reader] { return reader.isReading(); }, [&reader] { return reader.elapsedMs(); },
            [&reader] { return QStringLiteral("READING LENGTHS: %1 OF %2").arg(reader.done()).arg(reader.total()); },
            [&reader] { reader.cancel(); }},
        statusBar,
        WorkStatus::Names{QStringLiteral("length"), QStringLiteral("Length progress"),
                          QStringLiteral("Cancel length reading")});
    // The display is the receiver of the connections, so they end when the caller, who owns it,
    // destroys it.
    WorkStatus* shown = status.get();
    QObject::connect(&reader, &TrackLengthReader::started, shown, &WorkStatus::workStarted);
    QObject::connect(&reader, &TrackLengthReader::progressed, shown, &WorkStatus::refresh);
    QObject::connect(&reader, &TrackLengthReader::finished, shown, &WorkStatus::workEnded);
    return status;
}
