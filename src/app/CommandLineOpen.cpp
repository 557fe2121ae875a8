#include "app/CommandLineOpen.h"

#include "files/FileNames.h"

#include <QStringList>

namespace commandline {

QString argumentText(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(filenames::decode(argv[i]));
    return arguments.join(QLatin1Char(' '));
}

} // namespace commandline
