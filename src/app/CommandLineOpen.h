#pragma once

#include <QString>
#include <QStringList>

// The start-up argument; what it holds and how it opens: tracklist/opening.
namespace commandline {

// The names the command line gives after the program name, in order. Usually one: the arguments joined by
// blanks, so an unquoted path with blanks still arrives whole. Several only when there are several arguments,
// each names an existing file or folder and the joined text names nothing (a desktop's multi-selection).
// Empty for no argument. Each argument's bytes are read as a file name, so a name that is not valid UTF-8
// still opens; relative names are looked up in the working folder.
QStringList argumentNames(int argc, const char* const* argv);

} // namespace commandline
