// BaseProp: a prop of the content that carries a number. No behaviour; no code reads it.
#pragma once

#include "platform/content/fields.h"

namespace hs::game {

class BaseProp : public Component {
 public:
  int value = 0;  // = 0

  static void Describe(Fields<BaseProp>& f) { f.Add("value", &BaseProp::value); }
};

}  // namespace hs::game
