/*
 * Checks how the command line becomes a request, using a table of argument lists that each go
 * through parseArgs, and checks the start of the version text.
 */
#include "app/ProgramOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using programoptions::Request;

// Puts a program name at index 0, as main() receives it, so the first real argument has index 1.
// The list is taken by value, which leaves the table's row unchanged.
programoptions::Parsed parseArgs(std::vector<const char*> args)
{
    args.insert(args.begin(), "quorvane");
    return programoptions::parse(static_cast<int>(args.size()), args.data());
}

TEST(ProgramOptions, OnlyAFirstArgumentStartingWithTwoDashesIsAnOption)
{
    struct Case {
        std::vector<const char*> args;
        Request request;
        // Counted with the program name: in {"--", "--name.mp3"} the name to open is at 2. For
        // "--" alone, 2 equals the argument count, so nothing is left to open.
        int firstOpenArgument;
    };
    const Case cases[] = {
        {{}, Request::Open, 1},
        {{"/music/a.mp3"}, Request::Open, 1},
        {{"./--name.mp3"}, Request::Open, 1},
        {{"-x"}, Request::Open, 1}, // one dash: a name, as the start-up sequence takes it
        {{"/music/My", "Album"}, Request::Open, 1},
        {{"--"}, Request::Open, 2},
        {{"--", "--name.mp3"}, Request::Open, 2},
        {{"--help"}, Request::Help, 1},
        {{"--version"}, Request::Version, 1},
        {{"--play-pause"}, Request::PlayPause, 1},
        {{"--next"}, Request::Next, 1},
        {{"--stop"}, Request::Stop, 1},
        {{"--name.mp3"}, Request::Refused, 1},
        {{"--HELP"}, Request::Refused, 1},
        {{"--help", "extra"}, Request::Refused, 1},
    };
    for (const Case& c : cases) {
        const programoptions::Parsed parsed = parseArgs(c.args);
        const std::string first = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(parsed.request, c.request) << first;
        // The index is compared for Open only; the 1 in the other rows is never checked.
        if (parsed.request == Request::Open)
            EXPECT_EQ(parsed.firstOpenArgument, c.firstOpenArgument) << first;
        if (parsed.request == Request::Refused)
            EXPECT_TRUE(parsed.text.contains(QString::fromLocal8Bit(c.args.front()))) << first;
    }
}

TEST(ProgramOptions, VersionNamesTheProgramAndItsVersion)
{
    // The dot after the major number keeps 1 from matching 12.
    EXPECT_TRUE(programoptions::versionText().startsWith(QStringLiteral("quorvane %1.").arg(QUORVANE_VERSION_MAJOR)));
}

} // namespace
