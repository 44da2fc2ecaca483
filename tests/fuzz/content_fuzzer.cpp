// Fuzzes the content loader: the input is one content file, given as
//   KIND\n
//   TEXT
// where KIND is "Template" or the name of a config kind (LevelConfig, AnimatorController...).
// TEXT is written to fuzz/input.json inside a copy of content/, so that it may name any of the
// game's real files, and loaded as that kind by a fresh Content; a template is then
// instantiated in a scene of its own and stepped for a few frames. KIND may instead be
// "@PATH", a file of the game's own (levels/templates/level_01.json): TEXT then takes that
// file's place, and the game's scene (scenes/game.json) is built and played for a second, as
// the game would play it. A content error is the expected outcome of a bad file; anything
// else that escapes (another exception, a crash, a sanitizer report, a hang) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "app/session/component_types.h"
#include "game/flow/level_config.h"
#include "game/tower/stickman_config.h"
#include "game/ui/screen_data.h"
#include "platform/core/clock.h"
#include "platform/camera/camera_blend.h"
#include "platform/content/content.h"
#include "platform/content/template.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/motion/animation_clip.h"
#include "platform/motion/animator_controller.h"
#include "platform/physics/collision_matrix.h"

namespace {

std::filesystem::path root;  // the copy of content/

template <class T>
void Load(hs::Content& content) {
  (void)content.GetAsset<T>("fuzz/input.json");
}

void LoadTemplate(hs::Content& content) {
  hs::TemplateRef t = content.GetTemplate("fuzz/input.json");
  hs::Scene scene;
  t->Instantiate(scene);
  for (int i = 0; i < 5; ++i) scene.Step(hs::Clock::kRepeatableFrame);
}

struct Kind {
  std::string_view name;
  void (*load)(hs::Content&);
};
const Kind kKinds[] = {
    {"Template", LoadTemplate},
    {"LevelConfig", Load<hs::game::LevelConfig>},
    {"LevelConfigs", Load<hs::game::LevelConfigs>},
    {"ScreensData", Load<hs::game::ScreensData>},
    {"StickmanConfig", Load<hs::game::StickmanConfig>},
    {"AnimatorController", Load<hs::AnimatorController>},
    {"AnimationClip", Load<hs::AnimationClip>},
    {"CameraBlend", Load<hs::CameraBlend>},
    {"CollisionMatrix", Load<hs::CollisionMatrix>},
};

// Plays the game's scene with TEXT in the place of the game's file `path`.
void PlayInPlaceOf(const std::string& path, std::string_view text) {
  const std::filesystem::path file = root / path;
  std::error_code ec;
  if (path.find("..") != std::string::npos || !std::filesystem::is_regular_file(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  try {
    hs::Content content(root);
    hs::TemplateRef game = content.GetTemplate("scenes/game.json");
    hs::Scene scene;
    hs::Random::Seed(0);
    game->Instantiate(scene);
    for (int i = 0; i < 60; ++i) scene.Step(hs::Clock::kRepeatableFrame);
    scene.SetApplicationPaused(true);
  } catch (const hs::ContentError&) {
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/hs_fuzz_content_XXXXXX";
  if (!::mkdtemp(pattern)) std::abort();
  root = std::filesystem::path(pattern) / "content";
  std::filesystem::copy(HS_CONTENT_DIR, root, std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(root / "fuzz");
  hs::app::RegisterAllComponents();
  hs::log::SetEnabled(false);  // the game's warnings about odd but loadable content
  std::atexit([] { std::filesystem::remove_all(root.parent_path()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  if (newline == std::string_view::npos) return -1;
  const std::string_view kindName = input.substr(0, newline);
  if (kindName.size() > 1 && kindName[0] == '@') {
    PlayInPlaceOf(std::string(kindName.substr(1)), input.substr(newline + 1));
    return 0;
  }
  const Kind* kind = nullptr;
  for (const Kind& k : kKinds)
    if (k.name == kindName) kind = &k;
  if (!kind) return -1;  // not worth keeping in the corpus
  std::ofstream(root / "fuzz/input.json", std::ios::binary | std::ios::trunc) << input.substr(newline + 1);
  hs::Content content(root);
  try {
    kind->load(content);
  } catch (const hs::ContentError&) {
  }
  return 0;
}
