// An object record (class instance, string or array) and where it was read from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

#include "platform/nrbf/ArrayObject.h"
#include "platform/nrbf/ClassObject.h"

namespace nrbf {

// A BinaryObjectString record.
struct StringObject {
  std::int32_t objectId = 0;
  std::string value;
};

struct Object {
  std::variant<ClassObject, StringObject, ArrayObject> record;
  std::size_t offset = 0;  // where the record starts in the stream it was read from

  Object() = default;
  Object(ClassObject value) : record(std::move(value)) {}
  Object(StringObject value) : record(std::move(value)) {}
  Object(ArrayObject value) : record(std::move(value)) {}

  std::int32_t Id() const;
  const ClassObject* AsClass() const { return std::get_if<ClassObject>(&record); }
  const StringObject* AsString() const { return std::get_if<StringObject>(&record); }
  const ArrayObject* AsArray() const { return std::get_if<ArrayObject>(&record); }
};

}  // namespace nrbf
