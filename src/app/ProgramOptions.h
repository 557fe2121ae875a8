#pragma once

#include <QString>

// What the command line asks for before any window exists. Only a first argument that begins with "--" can be an
// option; any other command line is the one argument the start-up sequence opens, as it stands ("./--name" names
// a file). A lone "--" ends the options, so "-- --name" opens "--name".
namespace programoptions {

enum class Request {
    Open,      // start the player (or hand the argument to the running one)
    Help,      // print the usage and exit 0
    Version,   // print the version and exit 0
    PlayPause, // ask the running player, as the desktop entry's actions do
    Next,
    Stop,
    Refused, // an unknown option: print `text` and exit 2
};

struct Parsed {
    Request request = Request::Open;
    QString text; // Refused: the message
    int firstOpenArgument = 1; // Open: the index of argv where the argument to open starts
};

Parsed parse(int argc, const char* const* argv);

QString usage();
QString versionText();

} // namespace programoptions
