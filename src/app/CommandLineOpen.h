#pragma once

#include <QString>

// The start-up argument; what it holds and how it opens: tracklist/opening.
namespace commandline {

// The command line's text after the program name, as one text: an unquoted path with blanks still arrives
// whole. Each argument's bytes are read as a file name, so a name that is not valid UTF-8 still opens.
QString argumentText(int argc, const char* const* argv);

} // namespace commandline
