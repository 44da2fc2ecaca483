// SessionError: a file or folder that the run was given and cannot use (an --trace, --record or
// --report file that cannot be written, a --data-dir in use or not makeable). The program
// says so in one line, "holesiege: " and what(), and exits with status 2: a bad value.
#pragma once

#include <stdexcept>

namespace hs::app {

class SessionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace hs::app
