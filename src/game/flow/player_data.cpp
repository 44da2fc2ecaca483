/*
 * Turns the player record into JSON text and back, and matches stored level paths to the levels of
 * a given list. Reading checks the text as a whole, then fills a default record member by member;
 * a helper that meets a bad member throws, and ReadPlayerData turns that into a problem text, so a
 * half-read record is never returned. Reader and writer share member names as plain strings, so a
 * rename must be made in both.
 */
#include "game/flow/player_data.h"

#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/content/json_text.h"

namespace hs::game {

namespace {

using OrderedJson = nlohmann::ordered_json;

struct Unreadable {
  std::string problem;
};

void ReadBool(const Json& j, const char* name, bool& out) {
  if (!j.contains(name)) return;
  // A member that is present but null fails here too; just an absent one keeps the default.
  if (!j[name].is_boolean()) throw Unreadable{std::string("\"") + name + "\" is not a boolean"};
  out = j[name].get<bool>();
}

// An integer member in min..max. One written as an unsigned number (beyond int64's range) is
// out of range too, never wrapped.
void ReadInt(const Json& j, const char* name, int& out, int64_t min = std::numeric_limits<int>::min(),
             int64_t max = std::numeric_limits<int>::max()) {
  if (!j.contains(name)) return;
  const Json& v = j[name];
  if (!v.is_number_integer()) throw Unreadable{std::string("\"") + name + "\" is not an integer"};
  // Unsigned values are compared as uint64_t, since 18446744073709551615 taken as int64_t would
  // become -1 and could pass. This branch skips `min`, which works because each caller's `min` is
  // negative, and the cast needs `max` to be non-negative.
  const bool fits = !v.is_number_unsigned() ? v.get<int64_t>() >= min && v.get<int64_t>() <= max
                                            : v.get<uint64_t>() <= static_cast<uint64_t>(max);
  if (!fits)
    throw Unreadable{std::string("\"") + name + "\" is out of range (" + std::to_string(min) + " to " +
                     std::to_string(max) + ")"};
  out = static_cast<int>(v.get<int64_t>());
}

void ReadLevels(const Json& j, const LevelConfigs& list, PlayerDataText& result) {
  if (!j.contains("levelConfigs")) return;
  const Json& a = j["levelConfigs"];
  if (!a.is_array()) throw Unreadable{"\"levelConfigs\" is not an array"};
  std::vector<std::string> paths;
  paths.reserve(a.size());
  for (const Json& element : a) {
    if (!element.is_object()) throw Unreadable{"a \"levelConfigs\" element is not an object"};
    // An object without a string path does not fail the record: its excerpt is looked up like a
    // path and, matching no level, ends in `dropped`.
    paths.push_back(element.contains("path") && element["path"].is_string() ? element["path"].get<std::string>()
                                                                            : Excerpt(element));
  }
  ResolvedRound round = ResolveRound(paths, list);
  result.data->levelConfigs = std::move(round.kept);
  result.dropped = std::move(round.dropped);
}

}  // namespace

std::string WritePlayerData(const PlayerData& data) {
  // The ordered type keeps members in insertion order; nlohmann's default object sorts them by
  // name.
  OrderedJson j;
  j["sound"] = data.sound;
  j["vibration"] = data.vibration;
  j["currentLevel"] = data.currentLevel;
  j["currentMap"] = data.currentMap;
  j["currentMapLevel"] = data.currentMapLevel;
  j["isRandomLevel"] = data.isRandomLevel;
  OrderedJson levels = OrderedJson::array();
  // The double braces make a one-member object; single ones would make an array, which ReadLevels
  // rejects.
  for (const AssetRef<LevelConfig>& level : data.levelConfigs) levels.push_back({{"path", level.Path()}});
  j["levelConfigs"] = std::move(levels);
  j["softCurrency"] = data.softCurrency;
  return j.dump();
}

ResolvedRound ResolveRound(const std::vector<std::string>& paths, const LevelConfigs& list) {
  // How many more times each pool level may be kept.
  std::map<std::string_view, std::pair<AssetRef<LevelConfig>, int>> left;
  for (size_t i = LevelConfigs::kSequentialLevels; i < list.levels.size(); ++i) {
    auto& entry = left[list.levels[i].Path()];
    entry.first = list.levels[i];
    ++entry.second;
  }
  ResolvedRound round;
  for (const std::string& path : paths) {
    const auto it = left.find(path);
    // With a pool of A, B, A the counts are A 2 and B 1, so stored A, A, A, B keeps A, A, B and
    // drops the third A.
    if (it == left.end() || it->second.second == 0) {
      round.dropped.push_back(path);
      continue;
    }
    --it->second.second;
    round.kept.push_back(it->second.first);
  }
  return round;
}

PlayerDataText ReadPlayerData(std::string_view text, const LevelConfigs& list) {
  PlayerDataText result;
  // Neither data nor problem is set, which lets the caller tell an empty text from an unreadable
  // one.
  if (text.empty()) return result;
  Json j;
  std::string where;
  if (std::string problem = ParseJsonText(text, j, &where); !problem.empty()) {
    // The old wording for text that does not parse; the limits say what they are, and where.
    result.problem = problem.rfind("not valid JSON", 0) == 0 ? "not valid JSON" : problem;
    if (!where.empty()) result.problem = where + ": " + result.problem;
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
    ReadInt(j, "currentLevel", d.currentLevel, std::numeric_limits<int>::min(), kMaxLevel);
    ReadInt(j, "currentMap", d.currentMap);
    ReadInt(j, "currentMapLevel", d.currentMapLevel);
    ReadBool(j, "isRandomLevel", d.isRandomLevel);
    ReadLevels(j, list, result);
    ReadInt(j, "softCurrency", d.softCurrency, -kMaxCurrency, kMaxCurrency);
  } catch (const Unreadable& u) {
    result.data.reset();
    // softCurrency is read after the levels, so a failure there finds `dropped` already filled.
    result.dropped.clear();
    result.problem = u.problem;
    return result;
  }
  // The previous-level action on the first level steps below 0; no list can be indexed so.
  if (d.currentLevel < 0) d.currentLevel = 0;
  return result;
}

}  // namespace hs::game
