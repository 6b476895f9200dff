// A class instance record: its class metadata (shared by later ClassWithId records) and values.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/MemberType.h"
#include "platform/nrbf/Value.h"

namespace nrbf {

// What a full class record says about its class.
struct ClassMetadata {
  std::string name;
  std::optional<std::int32_t> libraryId;  // none: a class of the system library
  std::vector<std::string> memberNames;
  // The member types; none when a record without member types left them unknown.
  std::optional<std::vector<MemberType>> memberTypes;
  // False: the record carried no member types (ClassWithMembers, SystemClassWithMembers) and
  // `memberTypes`, if set, came from out-of-band knowledge of the class.
  bool typesInStream = true;

  friend bool operator==(const ClassMetadata&, const ClassMetadata&) = default;
};

struct ClassObject {
  std::int32_t objectId = 0;
  std::shared_ptr<const ClassMetadata> metadata;
  // Set: written as ClassWithId, reusing the metadata of the earlier record with this id.
  std::optional<std::int32_t> metadataId;
  std::vector<Value> values;  // one per member, in member order

  const std::string& Name() const { return metadata->name; }
  // Index of the member called `name`, or -1.
  int MemberIndex(std::string_view name) const;
  // The value of the member called `name`, or nullptr.
  const Value* Member(std::string_view name) const;
  // The declared type of the member called `name`, or nullptr (unknown member or no types).
  const MemberType* MemberTypeOf(std::string_view name) const;
};

}  // namespace nrbf
