#include "game/tower/volley_feedback.h"

#include <gtest/gtest.h>

namespace hs::game {
namespace {

using Flight = VolleyFeedback::Flight;

// The enemy side at z 50 with the enemies' heads under y 8.4: a shot that passed that z above
// them, or came down beyond it, flew long; one that came down before it, or passed below the
// heads (into the tower), flew short. The majority of the volley decides; a tie is short.
TEST(VolleyFeedback, TellsALongVolleyFromAShortOne) {
  const Flight over{true, 12.0f, {0, 0, 66}};
  const Flight intoTheTower{true, 4.0f, {0, 4, 50}};
  const Flight downBefore{false, 0.0f, {0, 0, 38}};
  const Flight endedBeyond{false, 0.0f, {0, 3, 58}};
  struct Case {
    std::vector<Flight> flights;
    bool longVolley;
  };
  const Case cases[] = {
      {{over, over, over}, true},
      {{downBefore, downBefore}, false},
      {{intoTheTower}, false},
      {{endedBeyond, over, downBefore}, true},
      {{over, downBefore}, false},
      {{}, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(VolleyFeedback::FlewLong(cases[i].flights, 50.0f, 8.4f), cases[i].longVolley) << "case " << i;
}

}  // namespace
}  // namespace hs::game
