// Bow: marks a stickman's bow in the content. No fields, no behaviour; no code reads it.
#pragma once

#include "platform/core/component.h"

namespace hs::game {

class Bow : public Component {};

}  // namespace hs::game
