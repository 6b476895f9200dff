// Names and sizes for the MS-NRBF enumerations.
#include "platform/nrbf/Enums.h"

namespace nrbf {

// Translates raw codes of the format into names, sizes and yes-or-no answers for the code that
// reads streams and words its error messages. The name tables are indexed by the raw code itself,
// so their order is part of the format and an entry cannot be moved or dropped. A code without a
// name gives nullptr, which callers must test before building a string.
const char* RecordTypeName(std::uint8_t raw) {
  static const char* const kNames[] = {"SerializationHeaderRecord",
                                       "ClassWithId",
                                       "SystemClassWithMembers",
                                       "ClassWithMembers",
                                       "SystemClassWithMembersAndTypes",
                                       "ClassWithMembersAndTypes",
                                       "BinaryObjectString",
                                       "BinaryArray",
                                       "MemberPrimitiveTyped",
                                       "MemberReference",
                                       "ObjectNull",
                                       "MessageEnd",
                                       "BinaryLibrary",
                                       "ObjectNullMultiple256",
                                       "ObjectNullMultiple",
                                       "ArraySinglePrimitive",
                                       "ArraySingleObject",
                                       "ArraySingleString"};
  if (raw < sizeof(kNames) / sizeof(kNames[0])) return kNames[raw];
  // 21 and 22 are named although the table stops at 17; 18 to 20 stay nameless.
  if (raw == 21) return "MethodCall";
  if (raw == 22) return "MethodReturn";
  return nullptr;
}

// nullptr fills codes 0 and 4 so that the later names keep their index: Decimal is 5.
const char* PrimitiveTypeName(std::uint8_t raw) {
  static const char* const kNames[] = {nullptr,    "Boolean", "Byte",     "Char",   nullptr,  "Decimal", "Double",
                                       "Int16",    "Int32",   "Int64",    "SByte",  "Single", "TimeSpan", "DateTime",
                                       "UInt16",   "UInt32",  "UInt64",   "Null",   "String"};
  return raw < sizeof(kNames) / sizeof(kNames[0]) ? kNames[raw] : nullptr;
}

// Leaves out 0 and 4, which have no type, and 17 and 18, Null and String, which do not count as
// primitive values.
bool IsValuePrimitive(std::uint8_t raw) { return raw >= 1 && raw <= 16 && raw != 4; }

std::size_t PrimitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    // Char and Decimal vary in length, so 0 here means no fixed size, not an empty value.
    default:
      return 0;
  }
}

// These shapes carry one lower bound per dimension besides the lengths.
bool HasLowerBounds(BinaryArrayType type) {
  return type == BinaryArrayType::SingleOffset || type == BinaryArrayType::JaggedOffset ||
         type == BinaryArrayType::RectangularOffset;
}

}  // namespace nrbf
