// Bounds-checked little-endian reading of a byte range; every failure throws ReadFailure with
// the offset at fault. Used only inside the reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/nrbf/Error.h"

namespace nrbf {

struct ReadFailure {
  Error error;
};

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::size_t Offset() const { return pos_; }
  std::size_t Size() const { return size_; }
  std::size_t Remaining() const { return size_ - pos_; }
  bool AtEnd() const { return pos_ == size_; }

  [[noreturn]] static void Fail(std::size_t at, std::string message) { throw ReadFailure{Error{at, std::move(message)}}; }

  std::uint8_t U8(const char* what);
  std::int32_t I32(const char* what);
  // An unsigned little-endian number of `size` bytes (1 to 8).
  std::uint64_t Fixed(std::size_t size, const char* what);
  // A LengthPrefixedString: a 7-bit encoded byte length (1 to 5 bytes), then UTF-8 bytes.
  std::string String(const char* what);
  // One UTF-8 encoded character, as MS-NRBF writes a Char.
  char32_t Utf8Char(const char* what);

 private:
  void Need(std::size_t count, const char* what) const;

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace nrbf
