/*
 * Writes a small content folder to the temporary directory and loads level lists from it, to check
 * which ones are refused and what the error says. Load writes the entries to list.json and turns a
 * ContentError into its message, so an empty string means success. Tests may overwrite single
 * config files between calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/flow/level_config.h"
#include "platform/content/template.h"

namespace hs::game {
namespace {

// A scratch content folder holding `count` level configs and a list of them.
class LevelConfigsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / "hs_level_configs_test";
    // Clears whatever an interrupted run may have left behind.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "levels");
    std::ofstream(root / "levels/level.json") << R"({"name": "Level"})";
    for (int i = 0; i < 12; ++i)
      std::ofstream(root / ("levels/" + std::to_string(i) + ".json")) << R"({"LevelTemplate": "levels/level.json"})";
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  // Loads a list of the given entries; returns the content error, or "" when it loads.
  std::string Load(const std::string& entries) {
    std::ofstream(root / "list.json") << R"({"levels": [)" << entries << "]}";
    try {
      // A new Content for each call, so nothing loaded earlier is reused after a file has been
      // rewritten.
      Content content(root);
      content.GetAsset<LevelConfigs>("list.json");
      return "";
    } catch (const ContentError& e) {
      return e.what();
    }
  }
  // With firstPool set, each entry from index 7 on names that same config: Entries(10, 8) lists 0
  // to 6 and then 8 three times.
  static std::string Entries(int count, int firstPool = -1) {
    std::string out;
    for (int i = 0; i < count; ++i)
      out += std::string(i ? "," : "") + "\"levels/" + std::to_string(firstPool >= 0 && i >= 7 ? firstPool : i) + ".json\"";
    return out;
  }
  std::filesystem::path root;
};

TEST_F(LevelConfigsTest, ListsThatCannotBePlayedInOrderThenAtRandomFailAtLoad) {
  EXPECT_EQ(Load(Entries(9)), "");
  EXPECT_EQ(Load(Entries(12)), "");
  const std::string shortList = Load(Entries(8));
  EXPECT_NE(shortList.find("list.json: /levels: needs at least 9 levels"), std::string::npos) << shortList;
  const std::string onePool = Load(Entries(10, 8));
  EXPECT_NE(onePool.find("at least two different levels"), std::string::npos) << onePool;
  // The null follows entries 0 to 8, so the error names index 9.
  const std::string empty = Load(Entries(9) + ",null");
  EXPECT_NE(empty.find("/levels/9: a level config path is needed"), std::string::npos) << empty;
}

TEST_F(LevelConfigsTest, ALevelConfigWithoutItsTemplateFailsAtLoadNamingFileAndField) {
  std::ofstream(root / "levels/3.json") << R"({"LevelReward": 50})";
  const std::string missing = Load(Entries(9));
  EXPECT_NE(missing.find("levels/3.json: /: config needs the field \"LevelTemplate\""), std::string::npos) << missing;
  // A field that is null is reported at its own path, a field left out at the root of the file.
  std::ofstream(root / "levels/3.json") << R"({"LevelTemplate": null})";
  const std::string none = Load(Entries(9));
  EXPECT_NE(none.find("levels/3.json: /LevelTemplate: config needs the field \"LevelTemplate\", not null"),
            std::string::npos)
      << none;
}

}  // namespace
}  // namespace hs::game
