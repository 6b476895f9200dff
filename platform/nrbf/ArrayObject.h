// An array record: its shape, element type and elements.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/nrbf/Enums.h"
#include "platform/nrbf/MemberType.h"
#include "platform/nrbf/Value.h"

namespace nrbf {

struct ArrayObject {
  std::int32_t objectId = 0;
  // BinaryArray, ArraySinglePrimitive, ArraySingleObject or ArraySingleString.
  RecordType record = RecordType::BinaryArray;
  BinaryArrayType arrayType = BinaryArrayType::Single;  // BinaryArray only
  std::vector<std::int32_t> lengths;                    // one per dimension
  std::vector<std::int32_t> lowerBounds;                // the offset shapes only
  // BinaryArray: as written. The single forms: Primitive (with its type), Object or String.
  MemberType elementType;
  // In slot order; a Null element covers `nullCount` slots.
  std::vector<Value> elements;

  // Number of slots: the product of the lengths.
  std::uint64_t SlotCount() const;
  // True when the elements are primitive values written without records.
  bool HasPrimitiveElements() const { return elementType.binaryType == BinaryType::Primitive; }
};

}  // namespace nrbf
