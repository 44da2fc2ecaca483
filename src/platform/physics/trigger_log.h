// TriggerLog: records the trigger events its object receives and prints them, one line each,
// when the application is paused (the headless runner pauses it when a run ends); a later
// pause prints only the events since the last one:
//   trigger: 0.780 s "Catcher" entered by "StickmanOverHole/Pelvis"
// The other collider is named by its object's path from the top of the scene.
#pragma once

#include <string>
#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace hs {

class TriggerLog : public Component {
 public:
  struct Event {
    double time;        // s of simulated time
    bool entered;       // false: left
    std::string other;  // path of the other collider's object
  };

  [[nodiscard]] const std::vector<Event>& Events() const { return events_; }
  // The printed form of each event.
  [[nodiscard]] std::vector<std::string> Lines() const;

  void OnTriggerEntered(Collider& other) override;
  void OnTriggerLeft(Collider& other) override;
  void OnApplicationPaused(bool paused) override;

  static void Describe(Fields<TriggerLog>&) {}

 private:
  void Record(Collider& other, bool entered);
  [[nodiscard]] std::string LineOf(const Event& e) const;
  std::vector<Event> events_;
  size_t printed_ = 0;  // events already printed
};

}  // namespace hs
