// The settings file reader: any bytes give values each control can take, or none.
#include "app/settings/SettingsFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto read = settingsfile::read(QByteArrayView(data, static_cast<qsizetype>(size)));
    if ((read.completionAction &&
         (*read.completionAction < 0 || *read.completionAction >= settingsfile::kCompletionActions)) ||
        (read.playMode && (*read.playMode < 0 || *read.playMode >= settingsfile::kPlayModes)) ||
        (read.waitForTrackEnd && (*read.waitForTrackEnd < 0 || *read.waitForTrackEnd > 2)))
        __builtin_trap();
    return 0;
}
