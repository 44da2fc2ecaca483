// Tower: the player's tower in the battle. One per level; its single instance is registered
// when it is created.
//
// `canShoot` is the one gate of the battle's rhythm: while it is set the player may aim and
// fire; every volley clears it and the end of the enemy's reply sets it again.
#pragma once

#include "platform/content/fields.h"

namespace hs::game {

class Tower : public Component {
 public:
  static inline bool canShoot = false;

  void OnCreated() override { instance_ = this; }

  [[nodiscard]] static Tower* Instance() { return instance_.Get(); }

 private:
  static inline Ref<Tower> instance_;
};

}  // namespace hs::game
