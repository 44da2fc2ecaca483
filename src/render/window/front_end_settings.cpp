/*
 * Turns an optional JSON settings file into a checked FrontEndSettings. Load starts from the
 * struct's defaults, and the readers overwrite only the fields whose keys are present, so a
 * partial file still gives a complete result. Unknown keys are refused before the values beside
 * them are read, and ranges are checked afterwards. Bad content ends as a ContentError carrying
 * the file and a slash-separated path to the setting.
 */
#include "render/window/front_end_settings.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/content/content_error.h"

namespace hs::render {
namespace {

// An absent key leaves `out` as it was, which is how defaults survive. `at` is the path of the
// enclosing object: fogStart inside "/lighting" is reported as "/lighting/fogStart", a root key as
// "/fontPath".
template <class T>
void Read(const nlohmann::json& root, const char* key, T& out, const std::string& file,
          const std::string& at = "") {
  if (!root.contains(key)) return;
  try {
    out = root.at(key).get<T>();
  } catch (const nlohmann::json::exception&) {
    // The library's exception is replaced by one that names the file and the key. Only strings and
    // numbers are read here, so T alone picks the wording.
    throw ContentError(file, at + "/" + key,
                       std::is_same_v<T, std::string> ? "expected a string" : "expected a number");
  }
}

// Fails on a key that is not among `known` (a misspelt setting would otherwise do nothing).
void CheckKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known,
               const std::string& file, const std::string& at) {
  for (const auto& [key, value] : object.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      throw ContentError(file, at + "/" + key, "unknown setting");
    }
  }
}

// A colour or direction: an array of three numbers.
void ReadVec3(const nlohmann::json& root, const char* key, Vec3& out, const std::string& file) {
  if (!root.contains(key)) return;
  const nlohmann::json& v = root.at(key);
  // The array and size tests must come first: indexing a const json array past its end is
  // undefined. Each element is tested too, because get<float> would turn true into 1.
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
    throw ContentError(file, std::string("/lighting/") + key, "expected an array of 3 numbers");
  }
  out = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

void ReadLighting(const nlohmann::json& root, Lighting& light, const std::string& file) {
  if (!root.contains("lighting")) return;
  const nlohmann::json& l = root.at("lighting");
  if (!l.is_object()) throw ContentError(file, "/lighting", "expected an object");
  CheckKeys(l, {"sunDirection", "sunColor", "skyAmbient", "groundAmbient", "skyTop", "horizon",
                "shadowColor", "fogStart", "fogEnd"},
            file, "/lighting");
  // These two are stored as Color, so they are read through Vec3 copies that start from the
  // defaults and go back with alpha 1.
  Vec3 skyTop(light.skyTop), horizon(light.horizon);
  ReadVec3(l, "sunDirection", light.sunDirection, file);
  ReadVec3(l, "sunColor", light.sunColor, file);
  ReadVec3(l, "skyAmbient", light.skyAmbient, file);
  ReadVec3(l, "groundAmbient", light.groundAmbient, file);
  ReadVec3(l, "skyTop", skyTop, file);
  ReadVec3(l, "horizon", horizon, file);
  ReadVec3(l, "shadowColor", light.shadowColor, file);
  Read(l, "fogStart", light.fogStart, file, "/lighting");
  Read(l, "fogEnd", light.fogEnd, file, "/lighting");
  light.skyTop = Color(skyTop, 1.0f);
  light.horizon = Color(horizon, 1.0f);
  // Only a near-zero vector is refused. The length is not normalised here: (0, 2, 0) is kept as it
  // stands.
  if (glm::length(light.sunDirection) < 1e-6f) {
    throw ContentError(file, "/lighting/sunDirection", "expected a direction, not zero");
  }
  // Compared after both reads, so a file that sets only one of the two is held against the other's
  // default. Equal values are refused.
  if (!(light.fogEnd > light.fogStart)) {
    throw ContentError(file, "/lighting/fogEnd", "expected more than fogStart");
  }
}

}  // namespace

FrontEndSettings FrontEndSettings::Load(const std::string& path) {
  FrontEndSettings settings;
  std::ifstream in(path);
  // Also taken when the file exists but cannot be opened.
  if (!in) return settings;
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(path, "", std::string("not valid JSON: ") + e.what());
  }
  // Valid JSON such as [] or 3 parses and is stopped here, before the key lookups that need an
  // object.
  if (!root.is_object()) throw ContentError(path, "", "expected an object");
  CheckKeys(root, {"fontPath", "fontPixelHeight", "bakedAtlas", "windowWidth", "windowHeight",
                   "lighting"},
            path, "");
  Read(root, "fontPath", settings.font.fontPath, path);
  Read(root, "fontPixelHeight", settings.font.pixelHeight, path);
  Read(root, "bakedAtlas", settings.bakedAtlas, path);
  Read(root, "windowWidth", settings.window.width, path);
  Read(root, "windowHeight", settings.window.height, path);
  ReadLighting(root, settings.lighting, path);
  if (settings.font.pixelHeight < 8.0f || settings.font.pixelHeight > 256.0f) {
    throw ContentError(path, "/fontPixelHeight", "expected a number from 8 to 256");
  }
  if (settings.window.width < 90 || settings.window.height < 160) {
    throw ContentError(path, "/windowWidth", "expected a window of at least 90 x 160 px");
  }
  return settings;
}

}  // namespace hs::render
