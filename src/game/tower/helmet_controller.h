// HelmetController: puts a helmet from a catalogue on a fighter, at its own object (a mount on
// the head bone). Nothing in the game's flow equips helmets: EquipHelmet is a hook for the
// content, and `equipOnCreated` is how a template wears one from the start.
//
//   EquipHelmet(HelmetType::Third)   a copy of the gold horned helmet under the mount
//
// Fighters wear their helmets this way rather than with the helmet written into their template:
// the rig's skin dresses every solid collider below it when it is created, and a helmet made
// afterwards keeps its own look. The helmet registers with its wearer as it becomes active, so
// one equipped when the mount is created is known before the wearer's first frame.
//
// Lifecycle:
//   OnCreated   takes its own transform; with `equipOnCreated`, EquipHelmet(currentHelmetType).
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
  bool equipOnCreated = false;            // wear `currentHelmetType` from the start

  static void Describe(Fields<HelmetController>& f);

  // [SECTION] Callbacks
  void OnCreated() override;

  // [SECTION] Operations
  // `currentHelmetType` = type, and a copy of that type's helmet template under the mount, kept
  // in `equipedHelmet`. A type the catalogue lacks is logged and makes nothing.
  void EquipHelmet(HelmetType type);
};

}  // namespace hs::game
