// Helmet: a tag that says which helmet an object is, for the content. No behaviour.
#pragma once

#include "game/tower/helmet_type.h"
#include "platform/content/fields.h"

namespace hs::game {

class Helmet : public Component {
 public:
  HelmetType helmetType = HelmetType::First;

  static void Describe(Fields<Helmet>& f) { f.Add("helmetType", &Helmet::helmetType); }
};

}  // namespace hs::game
