// Appends little-endian integers and length-prefixed strings to a byte vector; used only
// inside the writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nrbf {

class ByteWriter {
 public:
  void U8(std::uint8_t value) { out_.push_back(value); }
  void I32(std::int32_t value) { Fixed(static_cast<std::uint32_t>(value), 4); }
  void Fixed(std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  // A LengthPrefixedString: the byte length in 7-bit groups, low group first, then the bytes.
  void String(const std::string& text) {
    std::uint64_t length = text.size();
    do {
      std::uint8_t b = length & 0x7F;
      length >>= 7;
      out_.push_back(length ? (b | 0x80) : b);
    } while (length);
    out_.insert(out_.end(), text.begin(), text.end());
  }
  // One character in UTF-8.
  void Utf8Char(char32_t cp) {
    if (cp < 0x80) {
      U8(static_cast<std::uint8_t>(cp));
    } else if (cp < 0x800) {
      U8(static_cast<std::uint8_t>(0xC0 | (cp >> 6)));
      U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      U8(static_cast<std::uint8_t>(0xE0 | (cp >> 12)));
      U8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
      U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    } else {
      U8(static_cast<std::uint8_t>(0xF0 | (cp >> 18)));
      U8(static_cast<std::uint8_t>(0x80 | ((cp >> 12) & 0x3F)));
      U8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
      U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    }
  }

  std::vector<std::uint8_t>& Bytes() { return out_; }

 private:
  std::vector<std::uint8_t> out_;
};

}  // namespace nrbf
