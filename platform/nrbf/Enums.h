// The enumerations of MS-NRBF: record kinds, primitive types, member binary types, array shapes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nrbf {

// The first byte of every record.
enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// How a member's or array element's type is described.
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class BinaryArrayType : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// Name of a record kind byte, or nullptr for a byte that names no record kind.
const char* RecordTypeName(std::uint8_t raw);
// Name of a primitive type byte, or nullptr when it names none.
const char* PrimitiveTypeName(std::uint8_t raw);
// True for the primitive types that a value can have (not Null, not String, not unused codes).
bool IsValuePrimitive(std::uint8_t raw);
// Encoded size of a fixed-size primitive; 0 for Char and Decimal, whose size varies.
std::size_t PrimitiveSize(PrimitiveType type);
// True when the array shape carries lower bounds.
bool HasLowerBounds(BinaryArrayType type);

}  // namespace nrbf
