// Value construction and deep copies of in-place objects.
#include "platform/nrbf/Value.h"

#include <utility>

#include "platform/nrbf/Object.h"

namespace nrbf {

// Copies a Value together with the object tree it owns, while moves only hand over the pointer.
// The special members are defined here because Value.h merely declares Object, and unique_ptr
// needs the complete type to destroy it.
Value::Value() = default;
Value::~Value() = default;
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(Value&& other) noexcept = default;

Value::Value(const Value& other)
    : kind(other.kind),
      nullCount(other.nullCount),
      idRef(other.idRef),
      primitive(other.primitive),
      object(other.object ? std::make_unique<nrbf::Object>(*other.object) : nullptr),
      offset(other.offset) {}

Value& Value::operator=(const Value& other) {
  // The copy is built in full before the move assignment, so an exception while copying leaves
  // this value unchanged.
  if (this != &other) *this = Value(other);
  return *this;
}

Value Value::Null(std::int32_t count) {
  Value v;
  v.nullCount = count;
  return v;
}

Value Value::Of(const nrbf::Primitive& value) {
  Value v;
  v.kind = Kind::Primitive;
  v.primitive = value;
  return v;
}

Value Value::Ref(std::int32_t id) {
  Value v;
  v.kind = Kind::Reference;
  v.idRef = id;
  return v;
}

Value Value::InPlace(nrbf::Object value) {
  Value v;
  v.kind = Kind::Object;
  v.object = std::make_unique<nrbf::Object>(std::move(value));
  return v;
}

}  // namespace nrbf
