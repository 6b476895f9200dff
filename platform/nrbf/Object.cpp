// Lookups on object records.
#include "platform/nrbf/Object.h"

namespace nrbf {

std::int32_t Object::Id() const {
  return std::visit([](const auto& r) { return r.objectId; }, record);
}

}  // namespace nrbf
