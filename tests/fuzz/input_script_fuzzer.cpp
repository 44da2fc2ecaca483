// Fuzzes the scripted input of a headless run (--input FILE): the input is the file's text. It
// must parse or fail with a content error; a script that parses is fed to a scene as the
// runner feeds it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/content/content_error.h"
#include "platform/core/scene.h"
#include "platform/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  hs::InputScript script;
  try {
    script = hs::InputScript::Parse(text, "fuzz.ndjson");
  } catch (const hs::ContentError&) {
    return 0;
  }
  hs::Scene scene;
  int actions = 0;
  const double last = script.Lines().empty() ? 0.0 : script.Lines().back().t;
  script.Feed(scene, 0.5 * last, [&](const std::string&) { ++actions; });
  scene.Step(1.0f / 60.0f);
  script.Feed(scene, last, [&](const std::string&) { ++actions; });
  scene.Step(1.0f / 60.0f);
  return script.IsDone() ? 0 : (__builtin_trap(), 0);
}
