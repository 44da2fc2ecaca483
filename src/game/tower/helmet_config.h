// HelmetConfig and HelmetConfigs: the helmet catalogue, which template makes which helmet.
//
//   content/helmets/first.json   {"HelmetType": 0, "HelmetTemplate": "templates/helmets/stickman_first.json",
//                                 "material": {"color": [0.62, 0.64, 0.68, 1]}}
//   the list                     {"helmetConfigs": ["helmets/first.json", ...]}
// HelmetController equips helmets from the list. The material is the helmet's colour as the
// catalogue tells it; no code reads it (the template carries its own look).
#pragma once

#include <vector>

#include "game/tower/helmet_type.h"
#include "platform/content/content.h"
#include "platform/graphics/material.h"

namespace hs::game {

struct HelmetConfig {
  ::hs::game::HelmetType HelmetType = HelmetType::First;
  TemplateRef HelmetTemplate;  // the helmet to copy
  Material material;           // read by nothing

  static void Describe(Fields<HelmetConfig>& f) {
    f.Add("HelmetType", &HelmetConfig::HelmetType)
        .Add("HelmetTemplate", &HelmetConfig::HelmetTemplate, FieldUse::Required)
        .Add("material", &HelmetConfig::material);
  }
};

struct HelmetConfigs {
  std::vector<AssetRef<HelmetConfig>> helmetConfigs;

  static void Describe(Fields<HelmetConfigs>& f) { f.Add("helmetConfigs", &HelmetConfigs::helmetConfigs); }

  // The first entry of that type, or nullptr.
  [[nodiscard]] const HelmetConfig* GetHelmetConfig(::hs::game::HelmetType type) const {
    for (const AssetRef<HelmetConfig>& config : helmetConfigs)
      if (config && config->HelmetType == type) return config.Get();
    return nullptr;
  }
};

}  // namespace hs::game
