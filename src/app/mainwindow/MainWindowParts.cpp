/*
 * Picks the controls out of a fully built main window and bundles them for the playback wiring and
 * for the settings.
 */
#include "app/mainwindow/MainWindowParts.h"

#include "app/mainwindow/MainWindow.h"

#include <QStatusBar>

PlaybackWiring::Controls playbackControls(MainWindow& window)
{
    // The initialisers follow the member order of Controls. The strip comes last and may be null.
    return {{window.playMode(), window.completionAction(), window.playSpeed(), window.progressColours(),
             window.trackListView(), window.trackTime(), window.progressBar(), *window.statusBar()},
            window.transport(),
            window.progressTimer(),
            window.timedPlayTimer(),
            window,
            window.mediaStrip()};
}

MainWindowSettings::Controls settingsControls(MainWindow& window)
{
    return {window.completionAction(), window.playMode(),      window.timedPlay(), window.playSpeed(),
            window.progressColours(),  window.trackListView(), window.menu()};
}
