// Where a window opens: centred on the screen's available area, except that a window larger than the area
// starts at its edge, its title bar and menu bar on the screen.
#include "ui/Windows.h"

#include <QRect>
#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, CentredUnlessLargerThanTheAvailableArea)
{
    struct Case {
        const char* what;
        QSize frame;
        QRect available;
        QPoint topLeft;
    };
    const Case cases[] = {
        {"fits", {655, 561}, {0, 0, 1920, 1080}, {632, 259}},
        {"fits beside a panel on the left", {655, 561}, {64, 0, 1856, 1080}, {664, 259}},
        // The main window at 200 %, 1310 x 1122, on a 1080-pixel screen with a 44-pixel panel at the top.
        {"too tall", {1310, 1122}, {0, 44, 1920, 1036}, {305, 44}},
        {"too wide", {2000, 500}, {0, 0, 1920, 1080}, {0, 290}},
        {"too large both ways, on a second screen", {2000, 1200}, {1920, 0, 1920, 1080}, {1920, 0}},
        {"exactly as large", {1920, 1080}, {0, 0, 1920, 1080}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::centredFramePosition(c.frame, c.available), c.topLeft) << c.what;
}

} // namespace
