// How the front end reports a broken content file: one error that names the file, the JSON
// path and the problem.
#pragma once

#include <string>

namespace hs::render {

[[noreturn]] void FailContent(const std::string& file, const std::string& jsonPath,
                              const std::string& problem);

}  // namespace hs::render
