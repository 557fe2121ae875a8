#pragma once

#include "platform/WorkStatus.h"

#include <memory>

class QStatusBar;
class TrackLengthReader;

// The reader's runs in the status bar ("READING LENGTHS: 120 OF 10000"), as a WorkStatus: shown once a
// run has lasted half a second, with a "Cancel" that stops it; both go when the run ends. UI thread only.
std::unique_ptr<WorkStatus> makeLengthReadingStatus(TrackLengthReader& reader, QStatusBar& statusBar);
