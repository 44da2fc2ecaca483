// SaveNotice: the window's word to the player when the game could not be saved.
//
// While the key-value store's last write failed (a full disk, a broken one, a folder it may
// not write: KeyValueStore::WriteProblem), a dark red panel across the bottom of the screen says
// so in plain words, with the reason below ("No space left on device"); once a save goes
// through it goes away. It is a component on an object of its own, made by the window front
// end (Create), with its canvas above the game's interface.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace hs {
class Text;
}

namespace hs::app {

class SaveNotice : public Component {
 public:
  static constexpr const char* kHeadline = "Your progress could not be saved";

  // Makes the notice's object tree at the top level of `scene`, hidden; returns the component.
  static SaveNotice& Create(Scene& scene);

  void OnFrameUpdate() override;

  [[nodiscard]] bool IsShown() const;
  [[nodiscard]] const std::string& Reason() const;

 private:
  ObjectRef panel_;
  Ref<Text> reason_;
};

}  // namespace hs::app
