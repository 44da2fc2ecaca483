#include "game/flow/player_data.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace hs::game {

namespace {

using OrderedJson = nlohmann::ordered_json;

struct Unreadable {
  std::string problem;
};

void ReadBool(const Json& j, const char* name, bool& out) {
  if (!j.contains(name)) return;
  if (!j[name].is_boolean()) throw Unreadable{std::string("\"") + name + "\" is not a boolean"};
  out = j[name].get<bool>();
}

void ReadInt(const Json& j, const char* name, int& out) {
  if (!j.contains(name)) return;
  const Json& v = j[name];
  const bool fits = v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                    v.get<int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) throw Unreadable{std::string("\"") + name + "\" is not a 32-bit integer"};
  out = static_cast<int>(v.get<int64_t>());
}

void ReadLevels(const Json& j, const LevelConfigs& list, PlayerDataText& result) {
  if (!j.contains("levelConfigs")) return;
  const Json& a = j["levelConfigs"];
  if (!a.is_array()) throw Unreadable{"\"levelConfigs\" is not an array"};
  for (const Json& element : a) {
    if (!element.is_object()) throw Unreadable{"a \"levelConfigs\" element is not an object"};
    const std::string path = element.contains("path") && element["path"].is_string()
                                 ? element["path"].get<std::string>()
                                 : element.dump();
    bool found = false;
    for (const AssetRef<LevelConfig>& level : list.levels)
      if (level.Path() == path) {
        result.data->levelConfigs.push_back(level);
        found = true;
        break;
      }
    if (!found) result.dropped.push_back(path);
  }
}

}  // namespace

std::string WritePlayerData(const PlayerData& data) {
  OrderedJson j;
  j["sound"] = data.sound;
  j["vibration"] = data.vibration;
  j["currentLevel"] = data.currentLevel;
  j["currentMap"] = data.currentMap;
  j["currentMapLevel"] = data.currentMapLevel;
  j["isRandomLevel"] = data.isRandomLevel;
  OrderedJson levels = OrderedJson::array();
  for (const AssetRef<LevelConfig>& level : data.levelConfigs) levels.push_back({{"path", level.Path()}});
  j["levelConfigs"] = std::move(levels);
  j["softCurrency"] = data.softCurrency;
  return j.dump();
}

PlayerDataText ReadPlayerData(std::string_view text, const LevelConfigs& list) {
  PlayerDataText result;
  if (text.empty()) return result;
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    result.problem = "not valid JSON";
    return result;
  }
  if (!j.is_object()) {
    result.problem = "not a JSON object";
    return result;
  }
  result.data.emplace();
  PlayerData& d = *result.data;
  try {
    ReadBool(j, "sound", d.sound);
    ReadBool(j, "vibration", d.vibration);
    ReadInt(j, "currentLevel", d.currentLevel);
    ReadInt(j, "currentMap", d.currentMap);
    ReadInt(j, "currentMapLevel", d.currentMapLevel);
    ReadBool(j, "isRandomLevel", d.isRandomLevel);
    ReadLevels(j, list, result);
    ReadInt(j, "softCurrency", d.softCurrency);
  } catch (const Unreadable& u) {
    result.data.reset();
    result.dropped.clear();
    result.problem = u.problem;
    return result;
  }
  // The previous-level action on the first level steps below 0; no list can be indexed so.
  if (d.currentLevel < 0) d.currentLevel = 0;
  return result;
}

}  // namespace hs::game
