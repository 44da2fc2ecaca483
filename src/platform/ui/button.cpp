#include "platform/ui/button.h"

#include <algorithm>

namespace hs {

int Button::AddClickListener(std::function<void()> listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  return nextId_++;
}

void Button::RemoveClickListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Button::Click() {
  if (!interactable) return;
  const auto listeners = listeners_;  // a listener may add or remove listeners
  for (const auto& [id, listener] : listeners) listener();
}

void Button::OnPointerUp(Vec2 /*pixels*/, bool over) {
  if (over) Click();
}

}  // namespace hs
