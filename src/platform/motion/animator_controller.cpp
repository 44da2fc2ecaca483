/*
 * Looks up states by name and checks a parsed controller. The checks cover what the animator
 * relies on when it binds: each name it resolves leads to a state, each state has a clip, and no
 * blend is negative. State and trigger names must also be unique, since lookups stop at the first
 * match.
 */
#include "platform/motion/animator_controller.h"

namespace hs {

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

void AnimatorController::Validate(const AnimatorController& c, const ParseContext& ctx) {
  if (c.states.empty()) ctx.At("states").Fail("a controller needs at least one state");
  if (c.FindState(c.defaultState) < 0) ctx.At("defaultState").Fail("no state named \"" + c.defaultState + "\"");
  for (size_t i = 0; i < c.states.size(); ++i) {
    const AnimatorState& s = c.states[i];
    const ParseContext at = ctx.At("states").At(i);
    if (s.name.empty()) at.At("name").Fail("every state has a name");
    // FindState returns the first match, so a state that does not find itself repeats an earlier
    // name: a second "Idle" at index 2 finds index 0.
    if (c.FindState(s.name) != static_cast<int>(i)) at.At("name").Fail("two states named \"" + s.name + "\"");
    if (!s.clip) at.At("clip").Fail("every state plays a clip");
    if (!s.exitTo.empty() && c.FindState(s.exitTo) < 0) at.At("exitTo").Fail("no state named \"" + s.exitTo + "\"");
    if (s.exitBlend < 0.0f) at.At("exitBlend").Fail("a blend lasts 0 s or more");
  }
  for (size_t i = 0; i < c.triggers.size(); ++i) {
    const AnimatorTransition& t = c.triggers[i];
    const ParseContext at = ctx.At("triggers").At(i);
    if (t.trigger.empty()) at.At("trigger").Fail("every transition names its trigger");
    // Compares with the earlier triggers only, so the later entry of a pair is the one reported.
    // SetTrigger stops at the first match and would never reach it.
    for (size_t j = 0; j < i; ++j)
      if (c.triggers[j].trigger == t.trigger) at.At("trigger").Fail("trigger \"" + t.trigger + "\" is listed twice");
    if (c.FindState(t.state) < 0) at.At("state").Fail("no state named \"" + t.state + "\"");
    if (t.blend < 0.0f) at.At("blend").Fail("a blend lasts 0 s or more");
  }
}

}  // namespace hs
