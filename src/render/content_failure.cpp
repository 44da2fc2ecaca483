/*
 * Joins file, path and problem with colons into a thrown std::runtime_error, omitting an empty
 * path.
 */
#include "render/content_failure.h"

#include <stdexcept>

namespace hs::render {

void FailContent(const std::string& file, const std::string& jsonPath, const std::string& problem) {
  throw std::runtime_error(file + ": " + (jsonPath.empty() ? "" : jsonPath + ": ") + problem);
}

}  // namespace hs::render
