// Member lookups on class records.
#include "platform/nrbf/ClassObject.h"

namespace nrbf {

// Finds members by a linear search over the metadata's names, so the first of two equal names
// wins, and uses that index for both values and types.
int ClassObject::MemberIndex(std::string_view name) const {
  if (!metadata) return -1;
  for (std::size_t i = 0; i < metadata->memberNames.size(); ++i)
    if (metadata->memberNames[i] == name) return static_cast<int>(i);
  return -1;
}

const Value* ClassObject::Member(std::string_view name) const {
  int i = MemberIndex(name);
  // Fewer values than names gives nullptr, not an out-of-range read.
  return i >= 0 && static_cast<std::size_t>(i) < values.size() ? &values[i] : nullptr;
}

const MemberType* ClassObject::MemberTypeOf(std::string_view name) const {
  int i = MemberIndex(name);
  if (i < 0 || !metadata->memberTypes || static_cast<std::size_t>(i) >= metadata->memberTypes->size())
    return nullptr;
  return &(*metadata->memberTypes)[i];
}

}  // namespace nrbf
