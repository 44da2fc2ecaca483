/*
 * Copies a catalogue helmet under this object, at creation or on a call to EquipHelmet. OnCreated
 * must store the transform first, because EquipHelmet parents the copy to it.
 */
#include "game/tower/helmet_controller.h"

#include "game/tower/stickman.h"
#include "platform/content/template.h"
#include "platform/core/log.h"

namespace hs::game {

void HelmetController::Describe(Fields<HelmetController>& f) {
  f.Add("helmetConfigs", &HelmetController::helmetConfigs)
      .Add("stickman", &HelmetController::stickman)
      .Add("currentHelmetType", &HelmetController::currentHelmetType)
      .Add("equipOnCreated", &HelmetController::equipOnCreated);
}

void HelmetController::OnCreated() {
  tr = &GetTransform();
  if (equipOnCreated) EquipHelmet(currentHelmetType);
}

void HelmetController::EquipHelmet(HelmetType type) {
  // Recorded before the lookup, so it holds the requested type even when nothing is made.
  currentHelmetType = type;
  // An unassigned catalogue ends as null too, so it takes the same logged exit.
  const HelmetConfig* config = helmetConfigs ? helmetConfigs->GetHelmetConfig(type) : nullptr;
  if (!config) {
    log::Error("[helmet] {}: the catalogue has no helmet of type {}; none is put on", Object().Name(),
               static_cast<int>(type));
    return;
  }
  equipedHelmet = &config->HelmetTemplate->Instantiate(GetScene(), &tr->Object());
}

}  // namespace hs::game
