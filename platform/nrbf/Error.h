// What went wrong while reading or writing a stream, and at which byte.
#pragma once

#include <cstddef>
#include <string>

namespace nrbf {

struct Error {
  std::size_t offset = 0;  // byte offset in the stream where the fault lies
  std::string message;

  // "at byte N: message"
  std::string ToString() const { return "at byte " + std::to_string(offset) + ": " + message; }
};

}  // namespace nrbf
