#pragma once

#include "app/settings/MainWindowSettings.h"
#include "app/wiring/PlaybackWiring.h"

class MainWindow;

// The parts of the main window that a wiring class is handed, gathered in one place for the
// composition root and the tests.
PlaybackWiring::Controls playbackControls(MainWindow& window);
MainWindowSettings::Controls settingsControls(MainWindow& window);
