// RecordingSoundPlayer: the sound player of headless runs and tests. It plays nothing and
// keeps every request, in order, with the simulated time it was made at.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/sound_player.h"

namespace hs {

class RecordingSoundPlayer : public SoundPlayer {
 public:
  struct Request {
    double t = 0.0;  // s of simulated time
    std::string name;
    float volume = 1.0f;
    std::optional<float> pitch;
    float delay = 0.0f;
    std::string variation;
  };

  explicit RecordingSoundPlayer(std::function<double()> now = [] { return 0.0; }) : now_(std::move(now)) {}

  void Play(std::string_view name, float volume, std::optional<float> pitch, float delay,
            std::string_view variation) override {
    plays_.push_back({now_(), std::string(name), volume, pitch, delay, std::string(variation)});
  }
  [[nodiscard]] const std::vector<Request>& Plays() const { return plays_; }

 private:
  std::function<double()> now_;
  std::vector<Request> plays_;
};

}  // namespace hs
