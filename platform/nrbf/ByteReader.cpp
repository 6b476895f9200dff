// Bounds-checked reads of integers, length-prefixed strings and UTF-8 characters.
#include "platform/nrbf/ByteReader.h"

#include <utility>

namespace nrbf {

// Decodes values at a single cursor, pos_, which moves forward as bytes are taken. Need guards the
// fixed-size reads and compares against the bytes left instead of adding to pos_, so a huge count
// cannot overflow the sum. String and Utf8Char build on U8 and report faults in their own encoding
// at the offset where the value began.
void ByteReader::Need(std::size_t count, const char* what) const {
  if (count > Remaining())
    Fail(pos_, std::string("truncated: ") + what + " needs " + std::to_string(count) + " bytes, " +
                   std::to_string(Remaining()) + " left");
}

std::uint8_t ByteReader::U8(const char* what) {
  Need(1, what);
  return data_[pos_++];
}

// Going through uint32 keeps the bit pattern: FF FF FF FF becomes -1.
std::int32_t ByteReader::I32(const char* what) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Fixed(4, what))); }

std::uint64_t ByteReader::Fixed(std::size_t size, const char* what) {
  Need(size, what);
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value |= static_cast<std::uint64_t>(data_[pos_ + i]) << (8 * i);
  pos_ += size;
  return value;
}

std::string ByteReader::String(const char* what) {
  const std::size_t start = pos_;
  std::uint32_t length = 0;
  for (int i = 0;; ++i) {
    std::uint8_t b = U8(what);
    // The fifth byte supplies bits 28 to 30 only; refusing its other bits, the continuation bit
    // included, also ends the loop here.
    if (i == 4 && (b & 0xF8) != 0)
      Fail(start, std::string("the length of ") + what + " does not fit in 31 bits");
    // Low group first: AC 02 gives 0x2C + (2 << 7) = 300.
    length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) break;
  }
  if (length > Remaining())
    Fail(start, std::string(what) + " claims " + std::to_string(length) + " bytes but only " +
                    std::to_string(Remaining()) + " are left");
  std::string text(reinterpret_cast<const char*>(data_ + pos_), length);
  pos_ += length;
  return text;
}

char32_t ByteReader::Utf8Char(const char* what) {
  const std::size_t start = pos_;
  const std::uint8_t lead = U8(what);
  int extra;
  char32_t cp;
  if (lead < 0x80) return lead;
  // C0 and C1 could only start overlong forms, and leads above F4 would pass 0x10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    Fail(start, std::string(what) + " is not valid UTF-8");
  }
  for (int i = 0; i < extra; ++i) {
    std::uint8_t b = U8(what);
    if ((b & 0xC0) != 0x80) Fail(start, std::string(what) + " is not valid UTF-8");
    cp = (cp << 6) | (b & 0x3F);
  }
  const char32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
  // Rejects overlong forms, such as E0 80 80 decoding to 0, and surrogates.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    Fail(start, std::string(what) + " is not valid UTF-8");
  return cp;
}

}  // namespace nrbf
