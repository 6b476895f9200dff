// The type of a class member or array element: a BinaryType and its additional information.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/nrbf/Enums.h"

namespace nrbf {

struct MemberType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray
  std::string className;                           // SystemClass and Class
  std::int32_t libraryId = 0;                      // Class

  static MemberType Of(BinaryType type) {
    MemberType t;
    t.binaryType = type;
    return t;
  }
  static MemberType Primitive(PrimitiveType type) {
    MemberType t;
    t.binaryType = BinaryType::Primitive;
    t.primitive = type;
    return t;
  }
  static MemberType SystemClass(std::string name) {
    MemberType t;
    t.binaryType = BinaryType::SystemClass;
    t.className = std::move(name);
    return t;
  }
  static MemberType Class(std::string name, std::int32_t library) {
    MemberType t;
    t.binaryType = BinaryType::Class;
    t.className = std::move(name);
    t.libraryId = library;
    return t;
  }

  friend bool operator==(const MemberType&, const MemberType&) = default;
};

}  // namespace nrbf
