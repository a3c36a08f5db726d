#pragma once
// A failure of an authoring command: the program prints its message as one line and exits non-zero.
#include <stdexcept>

namespace ps {

class AuthorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ps
