// The game's sounds by name, read from content/sounds.json.
//
// The file is one object: { "sounds": { "<name>": <voice>, ... } }. A voice is an object with
// the fields of SoundVoice (each optional, defaults as there; "wave" is "sine", "square",
// "triangle" or "saw") and an optional "variations" object of named voices whose fields
// override the base voice's. An unknown field, a wrong type or a bad value stops loading with
// an error that names the file, the JSON path and the problem.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "render/sound/sound_synth.h"

namespace hs::render {

class SoundCatalogue {
 public:
  // Reads `path`; throws hs::ContentError when it is missing or malformed.
  static SoundCatalogue Load(const std::string& path);
  // Reads the text of a catalogue; `fileName` is what errors call it.
  static SoundCatalogue Parse(std::string_view json, const std::string& fileName);

  // The voice of `name`, with `variation`'s overrides when it has one by that name (an empty
  // or unknown variation gives the base voice); none for an unknown name.
  [[nodiscard]] std::optional<SoundVoice> Find(std::string_view name,
                                               std::string_view variation = {}) const;
  // Whether `name` is a sound of the catalogue (a check that copies no voice).
  [[nodiscard]] bool Has(std::string_view name) const { return entries_.contains(name); }
  // Every sound name, sorted.
  [[nodiscard]] std::vector<std::string> Names() const;

 private:
  struct Entry {
    SoundVoice voice;
    std::map<std::string, SoundVoice, std::less<>> variations;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace hs::render
