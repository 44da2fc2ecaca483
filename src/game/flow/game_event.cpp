/*
 * Writes the arguments of traced raises as JSON text into one shared buffer.
 */
#include "game/flow/game_event.h"

#include <spdlog/fmt/fmt.h>

#include <iterator>

#include "platform/core/scene_object.h"

namespace hs::game {

// The next traced raise overwrites this text, so a hook must copy what it wants to keep.
std::string& GameEventTrace::Buffer() {
  static std::string text;
  return text;
}

void GameEventTrace::Append(std::string& out, bool value) { out += value ? "true" : "false"; }

void GameEventTrace::Append(std::string& out, int value) { fmt::format_to(std::back_inserter(out), "{}", value); }

void GameEventTrace::Append(std::string& out, float value) { fmt::format_to(std::back_inserter(out), "{}", value); }

void GameEventTrace::Append(std::string& out, const Vec3& value) {
  fmt::format_to(std::back_inserter(out), "[{},{},{}]", value.x, value.y, value.z);
}

void GameEventTrace::Append(std::string& out, const Transform& value) {
  out += '"';
  for (const char c : value.Object().Name()) {
    if (c == '"' || c == '\\') out += '\\';
    // Control characters are dropped because JSON strings cannot hold them raw; the cast keeps
    // UTF-8 bytes from 0x80 up, which are negative where char is signed.
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  out += '"';
}

void GameEventTrace::Append(std::string& out, const std::vector<int>& value) {
  out += '[';
  for (size_t i = 0; i < value.size(); ++i) {
    if (i > 0) out += ',';
    Append(out, value[i]);
  }
  out += ']';
}

}  // namespace hs::game
