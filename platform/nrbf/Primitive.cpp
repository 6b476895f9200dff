// Construction and reading of primitive values.
#include "platform/nrbf/Primitive.h"

#include <bit>
#include <utility>

namespace nrbf {

namespace {
// Packs each fixed-size value into the 64-bit field bits and reads it back by the type tag. Signed
// values pass through the unsigned type of their own width, so the upper bits stay zero: SByte -1
// is stored as 0xFF. That matches what the reader gets from the stream bytes, and the defaulted
// operator== depends on it, since it compares bits. Decimal is the exception and lives in text.
Primitive Make(PrimitiveType type, std::uint64_t bits) {
  Primitive p;
  p.type = type;
  p.bits = bits;
  return p;
}
}  // namespace

Primitive Primitive::Boolean(bool value) { return Make(PrimitiveType::Boolean, value ? 1 : 0); }
Primitive Primitive::Byte(std::uint8_t value) { return Make(PrimitiveType::Byte, value); }
Primitive Primitive::SByte(std::int8_t value) {
  return Make(PrimitiveType::SByte, static_cast<std::uint8_t>(value));
}
Primitive Primitive::Int16(std::int16_t value) {
  return Make(PrimitiveType::Int16, static_cast<std::uint16_t>(value));
}
Primitive Primitive::UInt16(std::uint16_t value) { return Make(PrimitiveType::UInt16, value); }
Primitive Primitive::Int32(std::int32_t value) {
  return Make(PrimitiveType::Int32, static_cast<std::uint32_t>(value));
}
Primitive Primitive::UInt32(std::uint32_t value) { return Make(PrimitiveType::UInt32, value); }
Primitive Primitive::Int64(std::int64_t value) {
  return Make(PrimitiveType::Int64, static_cast<std::uint64_t>(value));
}
Primitive Primitive::UInt64(std::uint64_t value) { return Make(PrimitiveType::UInt64, value); }
// bit_cast keeps the exact pattern: 1.0f is stored as 0x3F800000.
Primitive Primitive::Single(float value) { return Make(PrimitiveType::Single, std::bit_cast<std::uint32_t>(value)); }
Primitive Primitive::Double(double value) { return Make(PrimitiveType::Double, std::bit_cast<std::uint64_t>(value)); }
Primitive Primitive::Char(char32_t codePoint) { return Make(PrimitiveType::Char, codePoint); }
Primitive Primitive::Decimal(std::string text) {
  // bits stays 0, so two Decimals are equal when their texts are: 1.0 and 1.00 differ.
  Primitive p = Make(PrimitiveType::Decimal, 0);
  p.text = std::move(text);
  return p;
}
Primitive Primitive::TimeSpan(std::int64_t ticks) {
  return Make(PrimitiveType::TimeSpan, static_cast<std::uint64_t>(ticks));
}
Primitive Primitive::DateTime(std::uint64_t raw) { return Make(PrimitiveType::DateTime, raw); }

// Narrowing to the type's width brings the sign back: Int16 bits 0xFFFE give -2.
std::int64_t Primitive::AsSigned() const {
  switch (type) {
    case PrimitiveType::SByte:
      return static_cast<std::int8_t>(bits);
    case PrimitiveType::Int16:
      return static_cast<std::int16_t>(bits);
    case PrimitiveType::Int32:
      return static_cast<std::int32_t>(bits);
    // Unsigned types come back unchanged, Byte 0xFF as 255, but a UInt64 above the int64 range
    // turns negative.
    default:
      return static_cast<std::int64_t>(bits);
  }
}

float Primitive::AsSingle() const { return std::bit_cast<float>(static_cast<std::uint32_t>(bits)); }
double Primitive::AsDouble() const { return std::bit_cast<double>(bits); }

}  // namespace nrbf
