// HelmetController: puts a helmet from the catalogue on a stickman, at its own object (a mount
// on the head bone). Nothing in the game's flow equips helmets: EquipHelmet is a hook for the
// content.
//
//   EquipHelmet(HelmetType::Third)   a copy of the gold horned helmet under the mount
//
// Lifecycle:
//   OnCreated   takes its own transform.
#pragma once

#include "game/tower/helmet_config.h"
#include "platform/content/fields.h"

namespace hs::game {

class Stickman;

class HelmetController : public Component {
 public:
  // [SECTION] Fields
  AssetRef<HelmetConfigs> helmetConfigs;  // the catalogue
  Ref<Stickman> stickman;                 // the wearer (read by nothing)
  ObjectRef equipedHelmet;                // the helmet made last, or none
  Transform* tr = nullptr;                // its own transform: the helmets' parent
  HelmetType currentHelmetType = HelmetType::First;  // the type equipped last

  static void Describe(Fields<HelmetController>& f);

  // [SECTION] Callbacks
  void OnCreated() override { tr = &GetTransform(); }

  // [SECTION] Operations
  // `currentHelmetType` = type, and a copy of that type's helmet template under the mount, kept
  // in `equipedHelmet`. A type the catalogue lacks is logged and makes nothing.
  void EquipHelmet(HelmetType type);
};

}  // namespace hs::game
