// A member value or array element: null, a primitive, a reference by object id, or an object
// record written in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/nrbf/Primitive.h"

namespace nrbf {

struct Object;

struct Value {
  enum class Kind : std::uint8_t { Null, Primitive, Reference, Object };

  Kind kind = Kind::Null;
  std::int32_t nullCount = 1;  // Null: the array slots that this one null record covers
  std::int32_t idRef = 0;      // Reference: the object id referred to
  nrbf::Primitive primitive;   // Primitive
  std::unique_ptr<nrbf::Object> object;  // Object: the record written in place (copied deeply)
  std::size_t offset = 0;      // where the value starts in the stream it was read from

  Value();
  ~Value();
  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;

  // A null slot; in an array, `count` consecutive null slots written as one record.
  static Value Null(std::int32_t count = 1);
  static Value Of(const nrbf::Primitive& value);
  static Value Ref(std::int32_t id);
  static Value InPlace(nrbf::Object value);
};

}  // namespace nrbf
