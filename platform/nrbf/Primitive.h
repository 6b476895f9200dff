// One primitive value of MS-NRBF: its type and its value.
#pragma once

#include <cstdint>
#include <string>

#include "platform/nrbf/Enums.h"

namespace nrbf {

struct Primitive {
  PrimitiveType type = PrimitiveType::Int32;
  // Fixed-size types: the value's little-endian bytes as an unsigned number (Single and Double
  // as their bit patterns, DateTime with its kind bits); Char: the code point.
  std::uint64_t bits = 0;
  std::string text;  // Decimal: the number as text, as the stream carries it

  static Primitive Boolean(bool value);
  static Primitive Byte(std::uint8_t value);
  static Primitive SByte(std::int8_t value);
  static Primitive Int16(std::int16_t value);
  static Primitive UInt16(std::uint16_t value);
  static Primitive Int32(std::int32_t value);
  static Primitive UInt32(std::uint32_t value);
  static Primitive Int64(std::int64_t value);
  static Primitive UInt64(std::uint64_t value);
  static Primitive Single(float value);
  static Primitive Double(double value);
  static Primitive Char(char32_t codePoint);
  static Primitive Decimal(std::string text);
  static Primitive TimeSpan(std::int64_t ticks);
  static Primitive DateTime(std::uint64_t raw);

  // The value as a signed number, sign-extended from the type's width.
  std::int64_t AsSigned() const;
  std::uint64_t AsUnsigned() const { return bits; }
  bool AsBoolean() const { return bits != 0; }
  float AsSingle() const;
  double AsDouble() const;

  friend bool operator==(const Primitive&, const Primitive&) = default;
};

}  // namespace nrbf
