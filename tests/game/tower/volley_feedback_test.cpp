#include "game/tower/volley_feedback.h"

#include <gtest/gtest.h>

#include "game/flow/game_manager.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"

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

// The end screen says how the level went: a sign still showing (the winning volley's kill) goes
// once the level is decided, rather than showing through the end screen.
TEST(VolleyFeedback, TheSignGoesOnceTheLevelIsDecided) {
  Scene scene;
  Text& sign = scene.CreateObject("Sign").AddComponent<Text>();
  auto& feedback = scene.CreateObject("VolleyFeedback").AddComponent<VolleyFeedback>();
  feedback.sign = &sign;
  GameManager::OpenLevelFlags();
  scene.Step(Clock::kRepeatableFrame);
  sign.color.a = 1.0f;  // as a kill shows it
  scene.Step(Clock::kRepeatableFrame);
  EXPECT_EQ(sign.color.a, 1.0f) << "a level still being played keeps it";
  GameManager::levelDecided = true;
  scene.Step(Clock::kRepeatableFrame);
  EXPECT_EQ(sign.color.a, 0.0f);
  GameManager::OpenLevelFlags();
}

}  // namespace
}  // namespace hs::game
