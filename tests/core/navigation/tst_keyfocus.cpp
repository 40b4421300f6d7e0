#include "core/navigation/keyfocus.h"

#include <gtest/gtest.h>

using velk::KeyFocus;

// Where a view scrolls to show the control that took the keyboard focus:
// a view 400 high over content from 0 to 1600 (contentY 0 to 1200), with
// 16 to spare at the edge.
TEST(KeyFocus, ScrollsTheLeastThatShowsTheFocusedControl)
{
    struct Case {
        const char *what;
        qreal top, bottom, contentY, expected;
    };
    const Case cases[] = {
        { "in view: unchanged", 100, 150, 0, 0 },
        { "touching the margin below: unchanged", 300, 384, 0, 0 },
        { "below the view: its bottom shows with the margin", 500, 552, 0, 168 },
        { "above the view: its top shows with the margin", 200, 240, 600, 184 },
        { "taller than the view: its top first", 700, 1300, 0, 684 },
        { "near the end: no further than the content", 1560, 1600, 0, 1200 },
        { "near the start: no further than the content", 4, 40, 300, 0 },
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(KeyFocus::scrolledTo(c.top, c.bottom, c.contentY, 400, 0, 1200, 16), c.expected) << c.what;
    // A view without a height, or with less content than height, keeps its place.
    EXPECT_DOUBLE_EQ(KeyFocus::scrolledTo(500, 540, 0, 0, 0, 1200, 16), 0);
    EXPECT_DOUBLE_EQ(KeyFocus::scrolledTo(500, 540, 0, 400, 0, 0, 16), 0);
}
