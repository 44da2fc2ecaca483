// StickmanConfig and StickmanConfigs: which template makes which kind of stickman.
//
//   content/stickmen/bowman1.json   {"stickmanType": 0, "stickmanTemplate": "templates/tower/bowman1.json"}
//   a list                          {"stickmans": ["stickmen/bowman1.json", ...]}
// The type's group (value / 3) decides the projectile and the aiming animation.
#pragma once

#include <vector>

#include "game/flow/stickman_type.h"
#include "platform/content/content.h"

namespace hs::game {

struct StickmanConfig {
  StickmanType stickmanType = StickmanType::Bowman1;
  TemplateRef stickmanTemplate;  // the stickman to copy for that type

  static void Describe(Fields<StickmanConfig>& f) {
    f.Add("stickmanType", &StickmanConfig::stickmanType).Add("stickmanTemplate", &StickmanConfig::stickmanTemplate);
  }
};

struct StickmanConfigs {
  std::vector<AssetRef<StickmanConfig>> stickmans;

  static void Describe(Fields<StickmanConfigs>& f) { f.Add("stickmans", &StickmanConfigs::stickmans); }
};

}  // namespace hs::game
