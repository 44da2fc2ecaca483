/*
 * Builds a table of sound voices from JSON text and looks them up by name and variation. Load
 * reads the file and hands its text to Parse, which fills each base voice through ApplyVoice, then
 * runs the same function over a copy of that voice for each variation. The first fault throws
 * ContentError with a slash-separated path to the value, so a caller gets a whole catalogue or
 * none.
 */
#include "render/sound/sound_catalogue.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/content/content_error.h"

namespace hs::render {
namespace {

using nlohmann::json;

// Being noreturn lets ParseWave end on this call without a return value, and lets the checks below
// go on as if the condition held.
[[noreturn]] void FailContent(const std::string& file, const std::string& path,
                              const std::string& problem) {
  throw ContentError(file, path, problem);
}

Waveform ParseWave(const json& value, const std::string& file, const std::string& path) {
  static const std::map<std::string, Waveform, std::less<>> kWaves = {
      {"sine", Waveform::Sine}, {"square", Waveform::Square},
      {"triangle", Waveform::Triangle}, {"saw", Waveform::Saw}};
  // A value that is not a string and a string not in the table both fall through to the same
  // error.
  if (value.is_string()) {
    if (auto it = kWaves.find(value.get<std::string>()); it != kWaves.end()) return it->second;
  }
  FailContent(file, path, "expected \"sine\", \"square\", \"triangle\" or \"saw\"");
}

// Both bounds are included: with 0 to 1, a value of 1 passes and 1.5 throws.
float ParseNumber(const json& value, float low, float high, const std::string& file,
                  const std::string& path) {
  if (!value.is_number()) FailContent(file, path, "expected a number");
  const float x = value.get<float>();
  if (x < low || x > high) {
    FailContent(file, path, "expected a number from " + std::to_string(low) + " to " +
                                std::to_string(high));
  }
  return x;
}

// Applies the fields of `object` on top of `voice`; `variations` is skipped (read by the caller).
void ApplyVoice(const json& object, SoundVoice& voice, const std::string& file,
                const std::string& path) {
  if (!object.is_object()) FailContent(file, path, "expected an object");
  for (const auto& [key, value] : object.items()) {
    const std::string at = path + "/" + key;
    if (key == "wave") {
      voice.wave = ParseWave(value, file, at);
    } else if (key == "notes") {
      if (!value.is_array()) FailContent(file, at, "expected an array of semitones");
      // Cleared first, so a variation's notes replace those copied from its base instead of being
      // added after them. An empty array leaves no notes.
      voice.notes.clear();
      for (size_t i = 0; i < value.size(); ++i) {
        voice.notes.push_back(
            ParseNumber(value[i], -48.0f, 48.0f, file, at + "/" + std::to_string(i)));
      }
    } else if (key == "variations") {
      // Skipped at either level, so variations nested inside a variation are ignored without an
      // error.
      continue;
    } else {
      // Each row ties a JSON key to a member of SoundVoice and its allowed range, so one lookup
      // serves all the plain number fields. A new one needs just a row here.
      struct Field {
        const char* name;
        float SoundVoice::*member;
        float low, high;
      };
      static constexpr Field kFields[] = {
          {"frequency", &SoundVoice::frequency, 20.0f, 20000.0f},
          {"frequencyEnd", &SoundVoice::frequencyEnd, 20.0f, 20000.0f},
          {"tone", &SoundVoice::tone, 0.0f, 1.0f},
          {"noise", &SoundVoice::noise, 0.0f, 1.0f},
          {"noiseCutoff", &SoundVoice::noiseCutoff, 0.0f, 20000.0f},
          {"attack", &SoundVoice::attack, 0.0f, 10.0f},
          {"decay", &SoundVoice::decay, 0.0f, 10.0f},
          {"sustain", &SoundVoice::sustain, 0.0f, 1.0f},
          {"release", &SoundVoice::release, 0.0f, 10.0f},
          {"duration", &SoundVoice::duration, 0.001f, 10.0f},
          {"volume", &SoundVoice::volume, 0.0f, 1.0f},
      };
      const Field* field = nullptr;
      for (const Field& f : kFields) {
        if (key == f.name) field = &f;
      }
      // A misspelt key stops the load here instead of silently leaving the default in place.
      if (!field) FailContent(file, at, "unknown sound field");
      voice.*(field->member) = ParseNumber(value, field->low, field->high, file, at);
    }
  }
}

}  // namespace

SoundCatalogue SoundCatalogue::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) FailContent(path, "", "cannot read the file");
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

SoundCatalogue SoundCatalogue::Parse(std::string_view text, const std::string& fileName) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    FailContent(fileName, "", std::string("not valid JSON: ") + e.what());
  }
  // The order of the tests matters: contains and the lookup by key are reached only once the root
  // is known to be an object.
  if (!root.is_object() || !root.contains("sounds") || !root["sounds"].is_object()) {
    FailContent(fileName, "/sounds", "expected an object of sounds by name");
  }
  SoundCatalogue catalogue;
  for (const auto& [name, object] : root["sounds"].items()) {
    const std::string path = "/sounds/" + name;
    Entry entry;
    // The base must be complete before the variations copy it, wherever "variations" stands among
    // the keys.
    ApplyVoice(object, entry.voice, fileName, path);
    if (object.contains("variations")) {
      const json& variations = object["variations"];
      if (!variations.is_object()) FailContent(fileName, path + "/variations", "expected an object");
      for (const auto& [variation, overrides] : variations.items()) {
        // Starts from the base, so a variation lists only what differs: with a base of frequency
        // 400 and volume 0.5, {"frequency": 800} gives 800 at volume 0.5.
        SoundVoice voice = entry.voice;
        ApplyVoice(overrides, voice, fileName, path + "/variations/" + variation);
        entry.variations.emplace(variation, std::move(voice));
      }
    }
    catalogue.entries_.emplace(name, std::move(entry));
  }
  return catalogue;
}

// Returns a copy of the voice. An unknown name gives nullopt, but an unknown variation of a known
// name gives the base voice, so a caller cannot tell from the result that the variation was
// missing.
std::optional<SoundVoice> SoundCatalogue::Find(std::string_view name,
                                               std::string_view variation) const {
  const auto it = entries_.find(name);
  if (it == entries_.end()) return std::nullopt;
  if (const auto v = it->second.variations.find(variation); v != it->second.variations.end()) {
    return v->second;
  }
  return it->second.voice;
}

// Lists base names only; variations have to be asked for through Find.
std::vector<std::string> SoundCatalogue::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

}  // namespace hs::render
