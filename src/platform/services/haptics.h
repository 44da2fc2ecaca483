// Haptics: short vibration pulses of the phone.
//
// The game asks for a light pulse (a stickman, an enemy or the boss hit) or a medium one (the
// hole's counter); whether a request becomes a pulse is the game's vibration setting, checked
// by the game before it asks. Desktop and headless runs have no motor: every pulse is
// recorded, with its simulated time, for tests and the debug console.
#pragma once

#include <functional>
#include <vector>

namespace hs {

enum class HapticPulse { Light, Medium };

class Haptics {
 public:
  struct Pulse {
    double t = 0.0;  // s of simulated time
    HapticPulse kind = HapticPulse::Light;
  };

  explicit Haptics(std::function<double()> now) : now_(std::move(now)) {}

  void Play(HapticPulse kind) { pulses_.push_back({now_(), kind}); }
  [[nodiscard]] const std::vector<Pulse>& Pulses() const { return pulses_; }

 private:
  std::function<double()> now_;
  std::vector<Pulse> pulses_;
};

}  // namespace hs
