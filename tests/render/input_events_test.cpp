#include "render/window/input_events.h"

#include <gtest/gtest.h>

namespace hs::render {
namespace {

using Kind = InputEvent::Kind;

// A press and a drag reported in one poll: the press stays where the finger came down, so the
// joystick's base sits under it; only the move goes to the dragged-to point.
TEST(InputEvents, PressIsRecordedWhereTheCursorLastReportedItself) {
  InputEvents events;
  events.PlaceCursor(100.0, 200.0);
  events.Button(true);
  events.CursorMoved(160.0, 260.0);
  events.CursorMoved(180.0, 300.0);
  events.Button(false);
  const auto& pending = events.Pending();
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_EQ(pending[0].kind, Kind::PointerDown);
  EXPECT_EQ(pending[0].x, 100.0);
  EXPECT_EQ(pending[0].y, 200.0);
  EXPECT_EQ(pending[1].kind, Kind::PointerMove);  // the run of moves as its last one
  EXPECT_EQ(pending[1].x, 180.0);
  EXPECT_EQ(pending[2].kind, Kind::PointerUp);
  EXPECT_EQ(pending[2].y, 300.0);
}

TEST(InputEvents, KeysKeepTheirOrderAmongPointerEvents) {
  InputEvents events;
  events.CursorMoved(5.0, 6.0);
  events.Key(87, true);
  events.CursorMoved(7.0, 8.0);
  events.Button(true);
  events.Key(87, false);
  const auto& pending = events.Pending();
  ASSERT_EQ(pending.size(), 5u);
  EXPECT_EQ(pending[1].kind, Kind::KeyDown);
  EXPECT_EQ(pending[1].key, 87);
  EXPECT_EQ(pending[2].kind, Kind::PointerMove);  // a key between two moves keeps both
  EXPECT_EQ(pending[3].x, 7.0);
  EXPECT_EQ(pending[4].kind, Kind::KeyUp);
  events.Clear();
  EXPECT_TRUE(events.Pending().empty());
  events.Button(false);
  EXPECT_EQ(events.Pending()[0].x, 7.0);  // the cursor is remembered across frames
}

}  // namespace
}  // namespace hs::render
