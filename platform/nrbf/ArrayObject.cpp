// The slot count of an array record.
#include "platform/nrbf/ArrayObject.h"

namespace nrbf {

std::uint64_t ArrayObject::SlotCount() const {
  std::uint64_t n = 1;
  for (std::int32_t length : lengths) {
    if (length <= 0) return 0;
    n *= static_cast<std::uint64_t>(length);
    if (n > 0xFFFFFFFFull) return n;  // callers reject anything this large
  }
  return lengths.empty() ? 0 : n;
}

}  // namespace nrbf
