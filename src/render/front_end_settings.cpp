/*
 * Reads settings from a JSON file over the defaults of FrontEndSettings. A file that cannot be
 * opened yields the defaults, and a missing key keeps its own, while bad JSON, a wrong type or a
 * value out of range throws ContentError with the file and the key's path. Keys that are not read
 * here are ignored.
 */
#include "render/front_end_settings.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/content/content_error.h"

namespace hs::render {
namespace {

// Leaves `out` untouched when the key is absent. The type check is the conversion itself, whose
// exception becomes a ContentError.
template <class T>
void Read(const nlohmann::json& root, const char* key, T& out, const std::string& file) {
  if (!root.contains(key)) return;
  try {
    out = root.at(key).get<T>();
  } catch (const nlohmann::json::exception&) {
    throw ContentError(file, std::string("/") + key,
                       std::is_same_v<T, std::string> ? "expected a string" : "expected a number");
  }
}

}  // namespace

FrontEndSettings FrontEndSettings::Load(const std::string& path) {
  FrontEndSettings settings;
  std::ifstream in(path);
  if (!in) return settings;
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(path, "", std::string("not valid JSON: ") + e.what());
  }
  if (!root.is_object()) throw ContentError(path, "", "expected an object");
  Read(root, "fontPath", settings.font.fontPath, path);
  Read(root, "fontPixelHeight", settings.font.pixelHeight, path);
  Read(root, "bakedAtlas", settings.bakedAtlas, path);
  Read(root, "windowWidth", settings.window.width, path);
  Read(root, "windowHeight", settings.window.height, path);
  // Checked after all the reads, so defaults are held to the same limits; 8 and 256 themselves
  // pass.
  if (settings.font.pixelHeight < 8.0f || settings.font.pixelHeight > 256.0f) {
    throw ContentError(path, "/fontPixelHeight", "expected a number from 8 to 256");
  }
  if (settings.window.width < 90 || settings.window.height < 160) {
    throw ContentError(path, "/windowWidth", "expected a window of at least 90 x 160 px");
  }
  return settings;
}

}  // namespace hs::render
